// The converter's reading of S-record text, on small texts.
#include "SrecImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/StreamBuilder.h"

namespace {

// The S-record text of a builder's records, each line ended by `eol`.
std::string SrecText(const std::vector<std::uint8_t>& stream, const char* eol) {
    std::string text = std::string("S0060000484452") + "1B" + eol;
    for (std::size_t at = 0; at < stream.size() && stream[at] != 0; at += stream[at] + 1u) {
        text += "S3";
        char hex[3];
        for (std::size_t i = 0; i <= stream[at]; ++i) {
            std::snprintf(hex, sizeof hex, "%02X", stream[at + i]);
            text += hex;
        }
        text += eol;
    }
    return text + "S5030003F9" + eol + "S70500000000FA" + eol;
}

// The same text with its hex digits in lower case.
std::string LowerHex(std::string text) {
    std::size_t column = 0;
    for (char& c : text) {
        if (column >= 2 && c >= 'A' && c <= 'F') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        column = c == '\n' ? 0 : column + 1;
    }
    return text;
}

TEST(SrecImage, KeepsTheRecordsInFileOrderAndAddsTheEndMarker) {
    image_test::StreamBuilder b;
    b.Record(0x3F1810, 4, 0x11).Record(0x3F1800, 16, 0x22).Record(0x3EE000, 2, 0x33).End();
    const std::string lf = SrecText(b.bytes(), "\n");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"LF", lf},
        {"CR LF", SrecText(b.bytes(), "\r\n")},
        {"no line end after the last line", lf.substr(0, lf.size() - 1)},
        {"blank lines", "\n" + lf + "\r\n\n"},
        {"lower-case hex", LowerHex(lf)},
    };
    for (const auto& c : cases) {
        srec::Image image;
        srec::Error error;
        ASSERT_TRUE(srec::ReadImage(c.text, image, error))
            << c.what << ": line " << error.line << ": " << error.message;
        EXPECT_EQ(image.stream, b.bytes()) << c.what;
        EXPECT_EQ(image.dataBytes, 22u) << c.what;
    }
}

TEST(SrecImage, RunsFollowStreamOrderWithoutSortingOrMerging) {
    const std::vector<srec::DataRecord> records = {
        {1, 0x100, 4}, {2, 0x104, 4}, {3, 0x200, 2}, {4, 0x108, 2}, {5, 0x10A, 6},
    };
    const auto runs = srec::RunsOf(records);
    ASSERT_EQ(runs.size(), 3u);
    const srec::Run expected[] = {{0x100, 0x108, 2, 8}, {0x200, 0x202, 1, 2}, {0x108, 0x110, 2, 8}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, expected[i].first) << i;
        EXPECT_EQ(runs[i].end, expected[i].end) << i;
        EXPECT_EQ(runs[i].records, expected[i].records) << i;
        EXPECT_EQ(runs[i].bytes, expected[i].bytes) << i;
    }
}

// The overlap is reported at the first line, in file order, that covers an
// address of an earlier line, also when records between them sort apart.
TEST(SrecImage, ReportsTheFirstLineThatCoversAnEarlierLinesAddress) {
    image_test::StreamBuilder b;
    b.Record(0x100, 0x40).Record(0x300, 4).Record(0x110, 8).Record(0x0F0, 0x20).End();
    srec::Image image;
    srec::Error error;
    ASSERT_FALSE(srec::ReadImage(SrecText(b.bytes(), "\n"), image, error));
    EXPECT_EQ(error.line, 4);
    EXPECT_EQ(error.message,
              "expected no address covered twice, found 0x00000110-0x00000117, which overlaps "
              "0x00000100-0x0000013F of line 2");
}

}  // namespace
