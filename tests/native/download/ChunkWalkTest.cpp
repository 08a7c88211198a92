// The grouping of records into chunks, without a card: where chunks begin
// and end, which one is last, and what the staging buffer holds for each.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ImageChunks.h"
#include "download/ChunkWalk.h"
#include "image/FirmwareImage.h"
#include "support/StreamBuilder.h"

namespace {

using download_test::Chunk;
using download_test::kChunkCount;
using download_test::kImageChunks;

struct Walked {
    std::uint32_t address;
    std::uint16_t words;
    bool last;
    std::vector<std::uint8_t> bytes;  // the chunk's bytes as the walk handed them over

    bool operator==(const Walked& other) const = default;
};

std::vector<Walked> WalkAll(std::span<const std::uint8_t> stream) {
    const auto staging = std::make_unique<download::StagingBuffer>();
    download::ChunkWalk walk(stream, *staging);
    std::vector<Walked> chunks;
    while (const auto gathered = walk.Next()) {
        const download::DownloadChunk& c = gathered->chunk;
        EXPECT_EQ(c.bytes, staging->bytes) << "every chunk is gathered from byte 0 on";
        chunks.push_back({c.address, c.words, gathered->last,
                          std::vector<std::uint8_t>(c.bytes, c.bytes + 2 * c.words)});
        if (chunks.size() > 100) {
            ADD_FAILURE() << "the walk does not end";
            break;
        }
    }
    EXPECT_FALSE(walk.Next()) << "nothing after the end";
    return chunks;
}

TEST(ChunkWalkTest, TheEmbeddedImageFallsIntoItsEighteenChunks) {
    const auto stream = image::EmbeddedFirmwareImage().Stream();
    const std::vector<Walked> chunks = WalkAll(stream);
    ASSERT_EQ(chunks.size(), kChunkCount);
    std::vector<std::uint8_t> carried;
    for (std::size_t k = 0; k < kChunkCount; ++k) {
        SCOPED_TRACE("chunk " + std::to_string(k + 1));
        EXPECT_EQ(chunks[k].address, kImageChunks[k].address);
        EXPECT_EQ(chunks[k].words, kImageChunks[k].words);
        EXPECT_EQ(chunks[k].last, k == kChunkCount - 1);
        carried.insert(carried.end(), chunks[k].bytes.begin(), chunks[k].bytes.end());
    }
    EXPECT_EQ(carried.size(), 53332u);
    EXPECT_EQ(carried, download_test::DataInStreamOrder(stream))
        << "every data byte once, in stream order";
}

// Contiguous records of 16 data bytes from `address` on, `count` of them.
void Run16(image_test::StreamBuilder& b, std::uint32_t address, int count) {
    for (int i = 0; i < count; ++i) {
        b.Record(address + 16u * static_cast<std::uint32_t>(i), 16);
    }
}

struct Case {
    const char* name;
    std::function<void(image_test::StreamBuilder&)> records;
    std::vector<Chunk> chunks;  // the last one is the last chunk
};

const Case kCases[] = {
    {"one record is the last chunk", [](auto& b) { b.Record(0x3F2000, 16); }, {{0x3F2000, 8}}},
    {"a gap ends a chunk of any size",
     [](auto& b) { b.Record(0x1000, 4).Record(0x1004, 4).Record(0x2000, 6); },
     {{0x1000, 4}, {0x2000, 3}}},
    {"a run the stream resumes later is not merged",
     [](auto& b) { b.Record(0x1000, 4).Record(0x3000, 4).Record(0x1004, 4); },
     {{0x1000, 2}, {0x3000, 2}, {0x1004, 2}}},
    {"the record that reaches 4096 bytes closes the chunk",
     [](auto& b) { Run16(b, 0x10000, 257); },
     {{0x10000, 2048}, {0x11000, 8}}},
    {"4094 bytes do not close it, the record after them stays in",
     [](auto& b) {
         Run16(b, 0x10000, 255);  // 4080 bytes
         b.Record(0x10FF0, 14).Record(0x10FFE, 16).Record(0x1100E, 2);
     },
     {{0x10000, 2055}, {0x1100E, 1}}},
    {"a record that begins below 4096 bytes makes the chunk larger",
     [](auto& b) {
         Run16(b, 0x10000, 255);  // 4080 bytes
         b.Record(0x10FF0, 250).Record(0x110EA, 2);
     },
     {{0x10000, 2165}, {0x110EA, 1}}},
    {"exactly 4096 bytes before the end marker are one last chunk",
     [](auto& b) { Run16(b, 0x10000, 256); },
     {{0x10000, 2048}}},
};

TEST(ChunkWalkTest, ChunksOfSmallStreams) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        image_test::StreamBuilder builder;
        c.records(builder);
        builder.End();
        const std::vector<Walked> chunks = WalkAll(builder.bytes());
        ASSERT_EQ(chunks.size(), c.chunks.size());
        for (std::size_t k = 0; k < chunks.size(); ++k) {
            EXPECT_EQ(chunks[k].address, c.chunks[k].address) << "chunk " << k + 1;
            EXPECT_EQ(chunks[k].words, c.chunks[k].words) << "chunk " << k + 1;
            EXPECT_EQ(chunks[k].last, k + 1 == chunks.size()) << "chunk " << k + 1;
        }
    }
}

TEST(ChunkWalkTest, AStreamWithoutARecordHasNoChunk) {
    image_test::StreamBuilder builder;
    builder.End();
    EXPECT_TRUE(WalkAll(builder.bytes()).empty());
}

TEST(ChunkWalkTest, EachChunkIsGatheredOverTheOneBefore) {
    image_test::StreamBuilder builder;
    builder.Record(0x1000, 8, 0x10).Record(0x2000, 4, 0x50).End();
    const auto staging = std::make_unique<download::StagingBuffer>();
    download::ChunkWalk walk(builder.bytes(), *staging);
    ASSERT_TRUE(walk.Next());
    const auto second = walk.Next();
    ASSERT_TRUE(second);
    EXPECT_EQ(std::vector<std::uint8_t>(staging->bytes, staging->bytes + 8),
              (std::vector<std::uint8_t>{0x50, 0x51, 0x52, 0x53, 0x14, 0x15, 0x16, 0x17}))
        << "the second chunk's bytes, then what the first left behind them";
}

}  // namespace
