#include "image/FindImageByte.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "image/FirmwareImage.h"
#include "support/ImageFacts.h"
#include "support/StreamBuilder.h"

namespace {

using image::FindImageByte;
using image_test::RunPosition;
using image_test::StreamBuilder;

// Stream offset of the answer, or nothing when not found.
std::optional<std::size_t> Lookup(std::span<std::uint8_t> stream, std::uint32_t address) {
    const std::uint8_t* byte = FindImageByte(stream, address);
    if (byte == nullptr) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(byte - stream.data());
}

struct EmbeddedCase {
    const char* what;
    std::uint32_t address;
    std::optional<std::size_t> position;
};

// Positions follow from the runs alone: a run's first data byte stands 5
// bytes after its first count byte, its last data byte just before the
// checksum that precedes the next run.
const EmbeddedCase kEmbeddedCases[] = {
    {"first byte of the first record", 0x3F1800, 5},
    {"16th, last byte of the first record", 0x3F180F, 20},
    {"first byte of the second record", 0x3F1810, 22 + 5},
    {"last byte of run 1", 0x3F2BD5, RunPosition(1) - 2},
    {"run 3, after run 2 in the stream, not run 1", 0x3F2BD6, RunPosition(2) + 5},
    {"last byte of run 4, the highest", 0x3FFC41, RunPosition(4) - 2},
    {"first byte of run 8", 0x3FBF42, RunPosition(7) + 5},
    {"last byte of run 8, before the end marker", 0x3FDD45, image_test::kStreamSize - 3},
    {"gap after run 5", 0x3F3262, std::nullopt},
    {"end of the gap before run 6", 0x3F33FF, std::nullopt},
    {"gap after run 7", 0x3EE06A, std::nullopt},
    {"end of the gap before run 1", 0x3F17FF, std::nullopt},
    {"gap after run 8", 0x3FDD46, std::nullopt},
    {"end of the gap before run 2", 0x3FEFFF, std::nullopt},
    {"above the image", 0x3FFC42, std::nullopt},
    {"below the image", 0x3EDFFF, std::nullopt},
    {"zero", 0, std::nullopt},
    {"top of the address space", 0xFFFFFFFF, std::nullopt},
};

TEST(FindImageByte, AnswersTheEmbeddedImagesAddresses) {
    const auto stream = image::EmbeddedFirmwareImage().Stream();
    for (const EmbeddedCase& c : kEmbeddedCases) {
        EXPECT_EQ(Lookup(stream, c.address), c.position) << c.what;
    }
}

// Streams the converter never makes, to show the lookup's rules: stream
// order decides, the end marker ends the walk, and nothing is read beyond
// the stream.
TEST(FindImageByte, FirstCoveringRecordInStreamOrderAnswers) {
    StreamBuilder b;
    b.Record(0x200, 4).Record(0x100, 16).Record(0x100, 4).End();
    EXPECT_EQ(Lookup(b.bytes(), 0x100), b.DataPosition(1));
    EXPECT_EQ(Lookup(b.bytes(), 0x103), b.DataPosition(1, 3));
    EXPECT_EQ(Lookup(b.bytes(), 0x203), b.DataPosition(0, 3));
    EXPECT_EQ(Lookup(b.bytes(), 0x204), std::nullopt);
}

TEST(FindImageByte, FindsNothingInAStreamOfOnlyTheEndMarker) {
    std::vector<std::uint8_t> endOnly = {0};
    std::vector<std::uint8_t> empty;
    for (const std::uint32_t address : {0u, 0x3F1800u, 0x3FFC41u, 0xFFFFFFFFu}) {
        EXPECT_EQ(Lookup(endOnly, address), std::nullopt) << address;
        EXPECT_EQ(Lookup(empty, address), std::nullopt) << address;
    }
}

TEST(FindImageByte, RecordAtTheTopOfTheAddressSpaceDoesNotWrapToZero) {
    StreamBuilder b;
    b.Record(0xFFFFFFF8, 8).End();
    EXPECT_EQ(Lookup(b.bytes(), 0xFFFFFFFF), b.DataPosition(0, 7));
    EXPECT_EQ(Lookup(b.bytes(), 0), std::nullopt);
    EXPECT_EQ(Lookup(b.bytes(), 0xFFFFFFF7), std::nullopt);

    // A record whose range would run past the top covers its bytes up to
    // 0xFFFFFFFF and nothing from 0 on.
    StreamBuilder wraps;
    wraps.Record(0xFFFFFFFC, 8).End();
    EXPECT_EQ(Lookup(wraps.bytes(), 0xFFFFFFFC), wraps.DataPosition(0, 0));
    EXPECT_EQ(Lookup(wraps.bytes(), 0xFFFFFFFF), wraps.DataPosition(0, 3));
    for (const std::uint32_t address : {0u, 1u, 3u}) {
        EXPECT_EQ(Lookup(wraps.bytes(), address), std::nullopt) << address;
    }
}

TEST(FindImageByte, StopsWhereTheStreamCannotBeTrusted) {
    struct Case {
        const char* what;
        StreamBuilder stream;
        std::uint32_t address;
        int record;  // the answer's record in the builder, -1: not found
        std::size_t index;
    };
    Case cases[] = {
        {"records behind the end marker are not read",
         StreamBuilder().Record(0x100, 2).End().Record(0x200, 2), 0x200, -1, 0},
        {"a stream without its end marker ends with its last record",
         StreamBuilder().Record(0x100, 2).Record(0x200, 2), 0x201, 1, 1},
        {"a record cut off by the stream's end is not read",
         StreamBuilder().Record(0x100, 2).Raw({21, 0, 0, 2, 0, 1, 2}), 0x200, -1, 0},
        // Its four address bytes and two data bytes are there: only the
        // checksum byte is missing.
        {"a record without its checksum byte is not read",
         StreamBuilder().Record(0x100, 2).Raw({7, 0, 0, 2, 0, 1, 2}), 0x200, -1, 0},
        {"a count below 5 ends the walk", StreamBuilder().Raw({3, 0, 0, 1}).Record(0x200, 2).End(),
         0x200, -1, 0},
        {"a record of no data bytes covers nothing",
         StreamBuilder().Record(0x100, 0).Record(0x100, 2).End(), 0x100, 1, 0},
    };
    for (Case& c : cases) {
        // An exact-size copy, so that the sanitizer sees any read past the end.
        std::vector<std::uint8_t> exact(c.stream.bytes());
        const std::optional<std::size_t> expected =
            c.record < 0
                ? std::nullopt
                : std::optional(c.stream.DataPosition(static_cast<std::size_t>(c.record), c.index));
        EXPECT_EQ(Lookup(exact, c.address), expected) << c.what;
    }
}

TEST(FindImageByte, WritesThroughToTheStreamAndLeavesTheChecksum) {
    StreamBuilder b;
    b.Record(0x100, 4).Record(0x104, 4).End();
    std::vector<std::uint8_t> before = b.bytes();
    std::uint8_t* byte = FindImageByte(b.bytes(), 0x105);
    ASSERT_NE(byte, nullptr);
    *byte = 0x5A;
    before[b.DataPosition(1, 1)] = 0x5A;
    EXPECT_EQ(b.bytes(), before);
}

}  // namespace
