// The flash reader of the virtual card's flash.bin, against the layout as
// docs/virtual-card.md tables it: every field's bound on both sides, and the
// written map's bits read into ranges.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "testbed/vcard/FlashFileReader.h"

namespace {

// The documented layout: 82968 bytes, the window 0x003EE000 of 73728 bytes,
// the contents from 24 on, the written map from 73752 on.
constexpr std::size_t kLayoutFileSize = 82968;
constexpr std::uint32_t kLayoutBase = 0x003EE000;
constexpr std::size_t kLayoutContents = 24;
constexpr std::size_t kLayoutMap = 73752;

void PutLayout32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::vector<std::uint8_t> GoodFlashFile() {
    std::vector<std::uint8_t> bytes(kLayoutFileSize);
    const char magic[] = {0x56, 0x43, 0x46, 0x4C, 0x41, 0x53, 0x48, 0x00};
    for (std::size_t i = 0; i < sizeof magic; ++i) {
        bytes[i] = static_cast<std::uint8_t>(magic[i]);
    }
    PutLayout32(bytes, 8, 1);
    PutLayout32(bytes, 12, kLayoutBase);
    PutLayout32(bytes, 16, 0x00012000);
    return bytes;
}

vcard::FlashFile ParseBytes(const std::vector<std::uint8_t>& bytes) {
    return vcard::ParseFlashFile(bytes.data(), bytes.size(), bytes.size());
}

TEST(FlashFileReaderTest, TakesTheLayoutAndNamesTheFirstFieldThatBreaksIt) {
    struct Case {
        const char* name;
        std::size_t at;  // kLayoutFileSize: no field changed
        std::uint32_t value;
        std::string problem;
    };
    const Case cases[] = {
        {"good", kLayoutFileSize, 0, ""},
        {"runs the downloaded firmware", 20, 1, ""},
        {"magic without its zero", 4, 0x01485341, "not a flash file"},
        {"magic", 0, 0x4C464357, "not a flash file"},
        {"version 0", 8, 0, "version 0, not 1"},
        {"version 2", 8, 2, "version 2, not 1"},
        {"base below", 12, kLayoutBase - 1, "another flash window"},
        {"base above", 12, kLayoutBase + 1, "another flash window"},
        {"size smaller", 16, 0x00011FFF, "another flash window"},
        {"size larger", 16, 0x00012001, "another flash window"},
        {"flag bit 1", 20, 2, "unknown flags 2"},
        {"flags 3", 20, 3, "unknown flags 3"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = GoodFlashFile();
        if (c.at != kLayoutFileSize) {
            PutLayout32(bytes, c.at, c.value);
        }
        const vcard::FlashFile flash = ParseBytes(bytes);
        EXPECT_EQ(flash.problem, c.problem) << c.name;
        if (c.problem.empty()) {
            EXPECT_EQ(flash.flags, c.at == 20 ? c.value : 0u) << c.name;
            EXPECT_EQ(flash.contents.size(), kLayoutMap - kLayoutContents) << c.name;
        }
    }
}

TEST(FlashFileReaderTest, TakesOnlyTheLayoutsSize) {
    for (const std::size_t size : {kLayoutFileSize - 1, kLayoutFileSize + 1, std::size_t{24}}) {
        std::vector<std::uint8_t> bytes = GoodFlashFile();
        bytes.resize(size);
        EXPECT_EQ(ParseBytes(bytes).problem, std::to_string(size) + " bytes, not 82968");
    }
    // A file longer than what was read of it.
    const std::vector<std::uint8_t> bytes = GoodFlashFile();
    EXPECT_EQ(vcard::ParseFlashFile(bytes.data(), bytes.size(), 100000).problem,
              "100000 bytes, not 82968");
    EXPECT_EQ(vcard::ParseFlashFile(bytes.data(), 7, 7).problem, "not a flash file");
}

TEST(FlashFileReaderTest, ReadsTheWrittenMapIntoRangesInAddressOrder) {
    std::vector<std::uint8_t> bytes = GoodFlashFile();
    bytes[kLayoutContents + 5] = 0xAB;
    bytes[kLayoutMap + 0] = 0x01;       // the window's first byte
    bytes[kLayoutMap + 0] |= 0xE0;      // 5, 6, 7 and on into the next byte
    bytes[kLayoutMap + 1] = 0x03;       // 8, 9
    bytes[kLayoutFileSize - 1] = 0x80;  // the window's last byte
    const vcard::FlashFile flash = ParseBytes(bytes);
    ASSERT_EQ(flash.problem, "");
    EXPECT_EQ(flash.contents[5], 0xAB);
    EXPECT_TRUE(flash.written[0]);
    EXPECT_FALSE(flash.written[1]);
    const std::vector<vcard::WrittenRange> ranges = vcard::WrittenRanges(flash);
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].start, 0x003EE000u);
    EXPECT_EQ(ranges[0].end, 0x003EE001u);
    EXPECT_EQ(ranges[1].start, 0x003EE005u);
    EXPECT_EQ(ranges[1].end, 0x003EE00Au);
    EXPECT_EQ(ranges[2].start, 0x003FFFFFu);
    EXPECT_EQ(ranges[2].end, 0x00400000u);
    EXPECT_TRUE(vcard::WrittenRanges(ParseBytes(GoodFlashFile())).empty());
}

}  // namespace
