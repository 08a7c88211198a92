// The embedded image has the structure of the product's station firmware:
// these facts hold for the stand-in and for the firmware alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "image/FindImageByte.h"
#include "image/FirmwareImage.h"
#include "image/ImageRecord.h"
#include "support/ImageFacts.h"

namespace {

using image_test::kRuns;
using image_test::kStreamSize;

static_assert(image_test::RunPosition(std::size(kRuns)) + 1 == kStreamSize);

struct StreamRun {
    std::uint32_t first;
    std::uint32_t end;
    std::size_t records;
    std::size_t bytes;
    bool operator==(const StreamRun&) const = default;
};

struct Chunk {
    std::uint32_t start;
    std::uint32_t words;
    bool operator==(const Chunk&) const = default;
};

// What a walk of the stream shows.
struct Walk {
    std::size_t records = 0;
    std::size_t dataBytes = 0;
    std::size_t endMarker = 0;                     // position of the byte that ended the walk
    std::map<std::uint32_t, std::size_t> lengths;  // data length -> records
    std::vector<StreamRun> runs;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;  // address, length
    std::size_t oddRecords = 0;
    std::size_t badChecksums = 0;
};

Walk WalkStream(std::span<const std::uint8_t> s) {
    Walk w;
    auto r = image::FirstImageRecord(s);
    for (; r; r = image::NextImageRecord(s, *r)) {
        const std::uint32_t length = r->DataLength();
        ++w.records;
        w.dataBytes += length;
        ++w.lengths[length];
        w.ranges.emplace_back(r->address, length);
        if (r->address % 2 != 0 || length % 2 != 0) {
            ++w.oddRecords;
        }
        unsigned sum = 0;
        for (std::size_t i = r->position; i < r->ChecksumPosition(); ++i) {
            sum += s[i];
        }
        if (s[r->ChecksumPosition()] != static_cast<std::uint8_t>(~sum)) {
            ++w.badChecksums;
        }
        if (w.runs.empty() || w.runs.back().end != r->address) {
            w.runs.push_back(StreamRun{r->address, r->address, 0, 0});
        }
        w.runs.back().end = r->address + length;
        ++w.runs.back().records;
        w.runs.back().bytes += length;
        w.endMarker = r->NextPosition();
    }
    return w;
}

// The chunks a download gathers: contiguous records up to at least 4096
// bytes, a new chunk at every gap.
std::vector<Chunk> ChunksOf(std::span<const std::uint8_t> s) {
    std::vector<Chunk> chunks;
    auto r = image::FirstImageRecord(s);
    Chunk chunk{r->address, 0};
    for (; r; r = image::NextImageRecord(s, *r)) {
        chunk.words += r->DataLength() / 2;
        const auto next = image::NextImageRecord(s, *r);
        if (!next || r->address + r->DataLength() != next->address || 2 * chunk.words >= 4096) {
            chunks.push_back(chunk);
            chunk = Chunk{next ? next->address : 0, 0};
        }
    }
    return chunks;
}

std::span<const std::uint8_t> Embedded() {
    return image::EmbeddedFirmwareImage().Stream();
}

TEST(EmbeddedImage, HasTheRecordsLengthsAndRunsOfTheFirmware) {
    const auto s = Embedded();
    const Walk w = WalkStream(s);

    EXPECT_EQ(s.size(), kStreamSize);
    EXPECT_EQ(w.endMarker, kStreamSize - 1);
    EXPECT_EQ(s[kStreamSize - 1], 0);
    EXPECT_EQ(w.records, 3338u);
    EXPECT_EQ(w.dataBytes, 53332u);
    const std::map<std::uint32_t, std::size_t> lengths = {{16, 3327}, {14, 3}, {12, 3},
                                                          {10, 1},    {6, 1},  {2, 3}};
    EXPECT_EQ(w.lengths, lengths);
    EXPECT_EQ(w.oddRecords, 0u) << "every address and data length is even";
    EXPECT_EQ(w.badChecksums, 0u);

    std::vector<StreamRun> runs;
    for (const auto& r : kRuns) {
        runs.push_back(StreamRun{r.first, r.end, r.records, r.bytes});
    }
    EXPECT_EQ(w.runs, runs);

    const std::uint8_t firstRecord[] = {21, 0x00, 0x3F, 0x18, 0x00};
    EXPECT_TRUE(std::equal(std::begin(firstRecord), std::end(firstRecord), s.begin()));
}

TEST(EmbeddedImage, CoversEachAddressOnceWithinItsBounds) {
    auto ranges = WalkStream(Embedded()).ranges;
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges.front().first, 0x3EE000u);
    EXPECT_EQ(ranges.back().first + ranges.back().second - 1, 0x3FFC41u);
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        EXPECT_LE(ranges[i - 1].first + ranges[i - 1].second, ranges[i].first)
            << "records at 0x" << std::hex << ranges[i - 1].first << " and 0x" << ranges[i].first;
    }
}

TEST(EmbeddedImage, DownloadsInTheEighteenChunksOfTheFirmware) {
    std::vector<Chunk> expected;
    for (const auto& c : image_test::kChunks) {
        expected.push_back(Chunk{c.start, c.words});
    }
    EXPECT_EQ(ChunksOf(Embedded()), expected);
}

// Plugging writes these ranges byte by byte, and the file-name field's 14th
// byte, which it leaves alone, is zero.
TEST(EmbeddedImage, CoversEveryPlugRange) {
    const image::FirmwareImage image = image::EmbeddedFirmwareImage();
    for (const auto& range : image_test::kPlugRanges) {
        for (std::uint32_t i = 0; i < range.length; ++i) {
            EXPECT_NE(image::FindImageByte(image.Stream(), range.address + i), nullptr)
                << "0x" << std::hex << range.address + i;
        }
    }
    const std::uint8_t* terminator = image::FindImageByte(image.Stream(), 0x3FBFB0 + 13);
    ASSERT_NE(terminator, nullptr);
    EXPECT_EQ(*terminator, 0);
}

}  // namespace
