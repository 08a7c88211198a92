// Plugging the production records and the file name into the image.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "CardFacts.h"
#include "PdaBuilder.h"
#include "common/ByteOrder.h"
#include "image/FindImageByte.h"
#include "image/FirmwareImage.h"
#include "image/ImageRecord.h"
#include "image/PlugTable.h"
#include "image/Plugging.h"
#include "support/PlugOnItsOwn.h"
#include "support/StreamBuilder.h"

namespace {

using image::FirmwareImage;
using image::PdaStore;
using image_test::Bytes;
using image_test::PdaBuilder;
using reference::kPlugEntries;

constexpr std::uint32_t kFileNameAddress = 0x3FBFB0;

// A copy of the embedded image per test: the embedded one is program-wide.
class PluggingTest : public ::testing::Test {
protected:
    PluggingTest()
        : m_original(image::g_firmwareImage, image::g_firmwareImage + image::g_firmwareImageSize),
          m_stream(m_original) {}

    FirmwareImage Image() { return FirmwareImage(m_stream); }
    std::vector<std::uint8_t> At(std::uint32_t address, std::size_t count) {
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* byte =
                image::FindImageByte(m_stream, address + static_cast<std::uint32_t>(i));
            EXPECT_NE(byte, nullptr) << std::hex << address + i;
            bytes.push_back(byte != nullptr ? *byte : 0);
        }
        return bytes;
    }
    // Stream positions whose byte differs from the embedded image.
    std::set<std::size_t> Changed() const {
        std::set<std::size_t> changed;
        for (std::size_t i = 0; i < m_stream.size(); ++i) {
            if (m_stream[i] != m_original[i]) {
                changed.insert(i);
            }
        }
        return changed;
    }
    std::size_t Position(std::uint32_t address) {
        return static_cast<std::size_t>(image::FindImageByte(m_stream, address) - m_stream.data());
    }

    const std::vector<std::uint8_t> m_original;
    std::vector<std::uint8_t> m_stream;
    PdaStore m_pda{};
};

// The card's records for every code of the table, with data that differs
// from whatever the image holds there.
PdaBuilder FullPda(std::uint8_t seed) {
    PdaBuilder pda;
    std::set<std::uint32_t> codes;
    for (const reference::PlugEntryFact& entry : kPlugEntries) {
        if (entry.code != reference::kFileNameCode && codes.insert(entry.code).second) {
            pda.Record(static_cast<std::uint16_t>(entry.code),
                       Bytes(entry.length, static_cast<std::uint8_t>(seed + entry.code)));
        }
    }
    return pda.End();
}

// The embedded table, read byte by byte, against the entries written out
// by hand: count 17, address 0xFF000000, code, plugAddress and length
// little-endian, the checksum, then the end marker.
TEST(PlugTableTest, TheStoredTableDecodesToTheFourteenEntriesInTheirOrder) {
    const auto& table = image::kPlugTable;
    ASSERT_EQ(table.size(), reference::kPlugTableBytes);
    auto le32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(table[at]) |
               static_cast<std::uint32_t>(table[at + 1]) << 8 |
               static_cast<std::uint32_t>(table[at + 2]) << 16 |
               static_cast<std::uint32_t>(table[at + 3]) << 24;
    };
    std::size_t at = 0;
    for (const reference::PlugEntryFact& entry : reference::kPlugEntries) {
        SCOPED_TRACE("entry at table byte " + std::to_string(at));
        ASSERT_EQ(table[at], reference::kPlugRecordCount);
        EXPECT_EQ(static_cast<std::uint32_t>(table[at + 1]) << 24 | table[at + 2] << 16 |
                      table[at + 3] << 8 | table[at + 4],
                  reference::kPlugRecordAddress);
        EXPECT_EQ(le32(at + 5), entry.code);
        EXPECT_EQ(le32(at + 9), entry.plugAddress);
        EXPECT_EQ(le32(at + 13), entry.length);
        unsigned sum = 0;
        for (std::size_t i = at; i < at + 17; ++i) {
            sum += table[i];
        }
        EXPECT_EQ(table[at + 17], static_cast<std::uint8_t>(~sum));
        at += 18;
    }
    EXPECT_EQ(at, reference::kPlugTableBytes - 1);
    EXPECT_EQ(table[at], 0) << "the end marker";
}

TEST(PlugTableTest, TheFileNameIsThe13BytesOfItsTextAndZero) {
    ASSERT_EQ(image::kFileNameBytes, reference::kFileNameBytes);
    EXPECT_EQ(
        std::memcmp(image::kFirmwareFileName, reference::kFileName, reference::kFileNameBytes), 0);
}

TEST_F(PluggingTest, EveryEntryTakesItsRecordAndTheFileNameIsWritten) {
    FullPda(0x40).Into(m_pda);
    image::PlugImage(Image(), m_pda, image::kPlugTable);

    std::set<std::size_t> plugged;
    for (const reference::PlugEntryFact& entry : kPlugEntries) {
        SCOPED_TRACE(entry.plugAddress);
        if (entry.code == reference::kFileNameCode) {
            const std::string name(reinterpret_cast<const char*>(At(entry.plugAddress, 14).data()),
                                   14);
            EXPECT_EQ(name, std::string("S10008c3.HEX\0\0", 14));
            for (std::uint32_t i = 0; i < 13; ++i) {
                plugged.insert(Position(entry.plugAddress + i));
            }
            continue;
        }
        EXPECT_EQ(At(entry.plugAddress, entry.length),
                  Bytes(entry.length, static_cast<std::uint8_t>(0x40 + entry.code)));
        for (std::uint32_t i = 0; i < entry.length; ++i) {
            plugged.insert(Position(entry.plugAddress + i));
        }
    }
    // Nothing else changed: no checksum, no byte outside the plug ranges.
    for (std::size_t position : Changed()) {
        EXPECT_TRUE(plugged.count(position)) << "changed at stream position " << position;
    }
}

TEST_F(PluggingTest, ThreePlacesTakeTheSameRecord) {
    PdaBuilder().Record(0x0105, {0x12, 0x34}).End().Into(m_pda);
    image::PlugImage(Image(), m_pda, image::kPlugTable);
    for (std::uint32_t address : {0x3FDC08u, 0x3FC0E6u, 0x3FDD06u}) {
        EXPECT_EQ(At(address, 2), (std::vector<std::uint8_t>{0x12, 0x34})) << std::hex << address;
    }
}

TEST_F(PluggingTest, WithoutProductionRecordsOnlyTheFileNameIsPlugged) {
    const struct {
        const char* name;
        PdaBuilder pda;
    } cases[] = {
        {"a store that begins with the end record", PdaBuilder().End()},
        {"zeros only, as a failed read leaves it", PdaBuilder()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_stream = m_original;
        c.pda.Into(m_pda);
        image::PlugImage(Image(), m_pda, image::kPlugTable);
        std::set<std::size_t> name;
        for (std::uint32_t i = 0; i < 13; ++i) {
            name.insert(Position(kFileNameAddress + i));
        }
        for (std::size_t position : Changed()) {
            EXPECT_TRUE(name.count(position)) << "changed at stream position " << position;
        }
        EXPECT_EQ(std::memcmp(At(kFileNameAddress, 13).data(), "S10008c3.HEX", 13), 0);
    }
}

TEST_F(PluggingTest, PluggingAgainReplacesOnlyWhatTheNewDataHas) {
    FullPda(0x40).Into(m_pda);
    image::PlugImage(Image(), m_pda, image::kPlugTable);
    const std::vector<std::uint8_t> once = m_stream;
    image::PlugImage(Image(), m_pda, image::kPlugTable);
    EXPECT_EQ(m_stream, once) << "the same data plugged twice";

    PdaBuilder().Record(0x0104, {0xAB, 0xCD}).End().Into(m_pda);
    image::PlugImage(Image(), m_pda, image::kPlugTable);
    EXPECT_EQ(At(0x3FC0AA, 2), (std::vector<std::uint8_t>{0xAB, 0xCD}));
    EXPECT_EQ(At(0x3FD940, 100), Bytes(100, static_cast<std::uint8_t>(0x40 + 0x0202)))
        << "an entry the new data lacks keeps the earlier plugging";
}

// What each plug leaves in a small stream, byte by byte: the records' data
// bytes in stream order.
struct PlugBytesCase {
    const char* what;
    image_test::StreamBuilder stream;
    std::uint32_t address;
    std::uint16_t count;
    std::vector<std::uint8_t> after;
};

TEST(PlugBytesTest, EachByteLocatedOnItsOwnUntilOneIsMissing) {
    const std::uint8_t source[] = {1, 2, 3, 4, 5, 6, 7, 8};
    using image_test::StreamBuilder;
    PlugBytesCase cases[] = {
        {"a count of 0 writes nothing",
         StreamBuilder().Record(0x100, 4, 0x00).End(),
         0x101,
         0,
         {0x00, 0x01, 0x02, 0x03}},
        // 0x100..0x105 in two records, 0x106 in none, 0x107..0x108 covered
        // again inside the plug's range: the plug stops at the hole.
        {"spans records, stops at the first uncovered byte",
         StreamBuilder().Record(0x100, 4, 0x00).Record(0x104, 2, 0x00).Record(0x107, 2, 0x00).End(),
         0x102,
         8,
         {0x00, 0x01, 1, 2, 3, 4, 0x00, 0x01}},
        {"the first byte uncovered: nothing",
         StreamBuilder().Record(0x101, 4, 0x00).End(),
         0x100,
         4,
         {0x00, 0x01, 0x02, 0x03}},
        {"records out of address order, each byte found on its own",
         StreamBuilder().Record(0x204, 2, 0x00).Record(0x200, 4, 0x00).End(),
         0x201,
         5,
         {4, 5, 0x00, 1, 2, 3}},
        {"a record ending at 0xFFFFFFFF takes the plug to its last byte",
         StreamBuilder().Record(0xFFFFFFF8, 8, 0x00).End(),
         0xFFFFFFFA,
         6,
         {0, 1, 1, 2, 3, 4, 5, 6}},
        // The plug's range would run past the top of the address space: it
        // stops there and never wraps round to address 0.
        {"a range past 0xFFFFFFFF stops at the top",
         StreamBuilder().Record(0xFFFFFFFC, 4, 0x00).Record(0, 4, 0x00).End(),
         0xFFFFFFFE,
         6,
         {0x00, 0x01, 1, 2, 0x00, 0x01, 0x02, 0x03}},
        {"a record that would wrap covers only up to the top",
         StreamBuilder().Record(0xFFFFFFFE, 4, 0x00).End(),
         0xFFFFFFFF,
         3,
         {0x00, 1, 0x02, 0x03}},
    };
    for (PlugBytesCase& c : cases) {
        SCOPED_TRACE(c.what);
        // An exact-size copy, so that the sanitizer sees any write past it.
        std::vector<std::uint8_t> stream(c.stream.bytes());
        plug_on_its_own::PlugBytes(stream, c.address, c.count, source);
        std::vector<std::uint8_t> data;
        for (std::size_t r = 0, at = 0; stream[at] != 0; ++r, at += stream[at] + 1u) {
            for (std::size_t i = 0; i + 5 < stream[at]; ++i) {
                data.push_back(stream[c.stream.DataPosition(r, i)]);
            }
        }
        EXPECT_EQ(data, c.after);
    }
}

// A table entry needs its 12 data bytes (code, address, length): one with
// 11 plugs nothing, though the checksum byte after them would make up a
// length; the same entry with its twelfth byte plugs.
TEST(PlugImageTest, AnEntryShortOfItsThreeNumbersPlugsNothing) {
    // Code 0x0101, address 0x100, length 2: bytes 8 and 9 already say 2.
    const std::vector<std::uint8_t> numbers = {0x01, 0x01, 0, 0, 0x00, 0x01, 0, 0, 2, 0, 0, 0};
    PdaStore pda{};
    PdaBuilder().Record(0x0101, {0x5A, 0xA5}).End().Into(pda);
    for (const std::size_t length : {std::size_t{11}, std::size_t{12}}) {
        SCOPED_TRACE(length);
        image_test::StreamBuilder table;
        table.Raw({static_cast<std::uint8_t>(length + 5), 0xFF, 0, 0, 0});
        unsigned sum = static_cast<unsigned>(length + 5) + 0xFF;
        for (std::size_t i = 0; i < length; ++i) {
            table.Raw({numbers[i]});
            sum += numbers[i];
        }
        table.Raw({static_cast<std::uint8_t>(~sum)}).End();
        image_test::StreamBuilder image;
        image.Record(0x100, 2, 0x00).End();
        // Exact sizes, so that the sanitizer sees a read past either.
        std::vector<std::uint8_t> stream(image.bytes());
        const std::vector<std::uint8_t> plugTable(table.bytes());
        image::PlugImage(FirmwareImage(stream), pda, plugTable);
        const std::vector<std::uint8_t> data(stream.begin() + 5, stream.begin() + 7);
        const std::vector<std::uint8_t> plugged = {0x5A, 0xA5};
        const std::vector<std::uint8_t> asBuilt = {0x00, 0x01};
        EXPECT_EQ(data, length == 12 ? plugged : asBuilt);
    }
}

}  // namespace
