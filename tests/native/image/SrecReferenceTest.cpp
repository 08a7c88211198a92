// The independent expected flash reads the S-record file the build embeds
// as text: it must see the image's known facts, and the very bytes the
// program carries, or every comparison with it would be hollow.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

#include "ExpectedCardFlash.h"
#include "SrecText.h"
#include "image/FirmwareImage.h"

namespace {

TEST(SrecReferenceTest, ReadsTheEmbeddedFilesRecordsAndBytes) {
    const reference::SrecFile& file = reference::EmbeddedSrec();
    ASSERT_EQ(file.problem, "");
    ASSERT_EQ(file.records.size(), 3338u);
    std::size_t bytes = 0;
    for (const reference::SrecRecord& record : file.records) {
        bytes += record.data.size();
    }
    EXPECT_EQ(bytes, 53332u);
    EXPECT_EQ(file.records.front().address, 0x3F1800u);

    // The program's stream holds the same records: count, big-endian
    // address, data, checksum, then the end marker.
    const std::uint8_t* stream = image::g_firmwareImage;
    std::size_t at = 0;
    for (const reference::SrecRecord& record : file.records) {
        ASSERT_LT(at + 5 + record.data.size(), image::g_firmwareImageSize);
        ASSERT_EQ(stream[at], record.data.size() + 5) << "record at " << at;
        EXPECT_EQ(static_cast<std::uint32_t>(stream[at + 1]) << 24 | stream[at + 2] << 16 |
                      stream[at + 3] << 8 | stream[at + 4],
                  record.address);
        for (std::size_t i = 0; i < record.data.size(); ++i) {
            ASSERT_EQ(stream[at + 5 + i], record.data[i]) << std::hex << record.address + i;
        }
        at += record.data.size() + 6;
    }
    EXPECT_EQ(stream[at], 0);
    EXPECT_EQ(at + 1, image::g_firmwareImageSize);
}

TEST(SrecReferenceTest, ABrokenLineIsReportedNotSkipped) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"S1050000AA0050\r\n", ""},
        {"S1050000AA0051\n", "line 1: bad checksum"},
        {"S00600004844521B\nS1050000AG0050\n", "line 2: bad hex"},
        {"S1060000AA0050\n", "line 1: count does not match the line"},
        // The shortest lines: 3 characters hold no count, 4 do.
        {"S30\n", "line 1: not an S-record"},
        {"S300\n", "line 1: bad checksum"},
        // An S3 record needs its 4 address bytes: count 5 has them, 4 not.
        {"S305003F1800A3\n", ""},
        {"S304003F18A4\n", "line 1: too short for its address"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reference::ParseSrecText(c.text).problem, c.problem) << c.text;
    }
    EXPECT_EQ(reference::ParseSrecText("S1050000AA0050\n").records.at(0).data,
              (std::vector<std::uint8_t>{0xAA, 0x00}));
    const reference::SrecFile noData = reference::ParseSrecText("S305003F1800A3\n");
    ASSERT_EQ(noData.records.size(), 1u);
    EXPECT_EQ(noData.records[0].address, 0x3F1800u);
    EXPECT_TRUE(noData.records[0].data.empty());
}

}  // namespace
