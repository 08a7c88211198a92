// Plugging the production records and the file name into the image.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "PdaBuilder.h"
#include "common/ByteOrder.h"
#include "image/FirmwareImage.h"
#include "image/ImageRecord.h"
#include "image/PlugTable.h"
#include "image/Plugging.h"
#include "support/StreamBuilder.h"

namespace {

using image::FirmwareImage;
using image::kPlugEntries;
using image::PdaStore;
using image_test::Bytes;
using image_test::PdaBuilder;

constexpr std::uint32_t kFileNameAddress = 0x3FBFB0;
// Every plug range lies in the image's run from 0x3FBF42 to 0x3FDD45.
constexpr std::uint32_t kPlugRunFirst = 0x3FBF42;
constexpr std::uint32_t kPlugRunEnd = 0x3FDD46;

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
            const std::uint8_t* byte = Image().FindByte(address + static_cast<std::uint32_t>(i));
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
        return static_cast<std::size_t>(Image().FindByte(address) - m_stream.data());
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
    for (const image::PlugEntry& entry : kPlugEntries) {
        if (entry.code != image::kFileNamePlug && codes.insert(entry.code).second) {
            pda.Record(static_cast<std::uint16_t>(entry.code),
                       Bytes(entry.length, static_cast<std::uint8_t>(seed + entry.code)));
        }
    }
    return pda.End();
}

TEST(PlugTableTest, RecordsMatchTheEntriesWithRightChecksums) {
    const auto& table = image::kPlugTable;
    std::size_t index = 0;
    for (auto record = image::FirstImageRecord(table); record;
         record = image::NextImageRecord(table, *record), ++index) {
        ASSERT_LT(index, std::size(kPlugEntries));
        SCOPED_TRACE(index);
        EXPECT_EQ(record->count, 17);
        EXPECT_EQ(record->address, 0xFF000000u);
        unsigned sum = 0;
        for (std::size_t i = record->position; i < record->ChecksumPosition(); ++i) {
            sum += table[i];
        }
        EXPECT_EQ(table[record->ChecksumPosition()], static_cast<std::uint8_t>(~sum));
        const std::uint8_t* data = table.data() + record->DataPosition();
        auto le32 = [&](int at) { return byteorder::Load32Le(data + at); };
        EXPECT_EQ(le32(0), kPlugEntries[index].code);
        EXPECT_EQ(le32(4), kPlugEntries[index].plugAddress);
        EXPECT_EQ(le32(8), kPlugEntries[index].length);
        // Every plug range lies inside the run the table was made for.
        EXPECT_GE(kPlugEntries[index].plugAddress, kPlugRunFirst);
        EXPECT_LE(kPlugEntries[index].plugAddress + kPlugEntries[index].length, kPlugRunEnd);
    }
    EXPECT_EQ(index, 14u);
    EXPECT_EQ(table.size(), 253u);
    EXPECT_EQ(table.back(), 0);
}

TEST_F(PluggingTest, EveryEntryTakesItsRecordAndTheFileNameIsWritten) {
    FullPda(0x40).Into(m_pda);
    image::PlugImage(Image(), m_pda, image::kPlugTable);

    std::set<std::size_t> plugged;
    for (const image::PlugEntry& entry : kPlugEntries) {
        SCOPED_TRACE(entry.plugAddress);
        if (entry.code == image::kFileNamePlug) {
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

TEST(PlugBytesTest, EachByteLocatedOnItsOwnUntilOneIsMissing) {
    image_test::StreamBuilder builder;
    // 0x100..0x103 and 0x104..0x105 adjoin in two records; 0x106 is in none.
    builder.Record(0x100, 4, 0x00).Record(0x104, 2, 0x00).Record(0x200, 2, 0x00).End();
    auto& stream = builder.bytes();
    const std::uint8_t source[] = {1, 2, 3, 4, 5, 6, 7, 8};

    image::PlugBytes(FirmwareImage(stream), 0x102, 0, source);
    EXPECT_EQ(stream[builder.DataPosition(0, 2)], 0x02) << "a count of 0 writes nothing";

    image::PlugBytes(FirmwareImage(stream), 0x102, 8, source);
    const std::vector<std::uint8_t> expected = {0x00, 0x01, 1, 2, 3, 4};
    const std::vector<std::uint8_t> written = {
        stream[builder.DataPosition(0, 0)], stream[builder.DataPosition(0, 1)],
        stream[builder.DataPosition(0, 2)], stream[builder.DataPosition(0, 3)],
        stream[builder.DataPosition(1, 0)], stream[builder.DataPosition(1, 1)]};
    EXPECT_EQ(written, expected) << "spans records, stops at 0x106";
    EXPECT_EQ(stream[builder.DataPosition(2, 0)], 0x00) << "nothing after the gap";
}

}  // namespace
