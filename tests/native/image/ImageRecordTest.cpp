#include "image/ImageRecord.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/StreamBuilder.h"

namespace {

TEST(ImageRecord, WalkReadsEachRecordInStreamOrderUpToTheEndMarker) {
    image_test::StreamBuilder b;
    b.Record(0x3F1800, 16).Record(0x00000002, 2).Record(0xFFFF0000, 0).End();
    const auto& s = b.bytes();

    struct Expected {
        std::size_t position;
        std::uint8_t count;
        std::uint32_t address;
        std::uint32_t length;
    };
    const Expected expected[] = {
        {0, 21, 0x3F1800, 16},
        {22, 7, 0x00000002, 2},
        {30, 5, 0xFFFF0000, 0},
    };
    std::vector<image::ImageRecord> walked;
    for (auto r = image::FirstImageRecord(s); r; r = image::NextImageRecord(s, *r)) {
        walked.push_back(*r);
    }
    ASSERT_EQ(walked.size(), std::size(expected));
    for (std::size_t i = 0; i < walked.size(); ++i) {
        EXPECT_EQ(walked[i].position, expected[i].position) << i;
        EXPECT_EQ(walked[i].count, expected[i].count) << i;
        EXPECT_EQ(walked[i].address, expected[i].address) << i;
        EXPECT_EQ(walked[i].DataLength(), expected[i].length) << i;
        EXPECT_EQ(walked[i].DataPosition(), expected[i].position + 5) << i;
        EXPECT_EQ(walked[i].ChecksumPosition(), expected[i].position + expected[i].count) << i;
    }
    EXPECT_EQ(walked.back().NextPosition(), s.size() - 1);
    EXPECT_EQ(s.back(), image::kEndMarker);
}

}  // namespace
