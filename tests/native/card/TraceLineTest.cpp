// The card's trace: one line per request, as tests and the virtual card's
// trace file read it.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "driver/DriverContract.h"
#include "testbed/card/CardModel.h"

namespace {

std::string Line(const card::TraceEntry& entry, std::size_t sequence) {
    char text[256];
    const std::size_t length = card::FormatTraceLine(entry, sequence, text, sizeof text);
    EXPECT_EQ(length, std::strlen(text));
    return text;
}

TEST(TraceLineTest, EveryRequestGivesOneLine) {
    auto card = std::make_unique<card::CardModel>();
    card->settings().refuseError = 1167;
    std::array<std::uint8_t, driver::kLargestTransfer> block{};
    std::memcpy(block.data() + driver::kHeaderSize, "0001", 5);
    block[driver::kLengthOffset] = driver::kBindLength;
    (void)card->Request(card::Device::Vxd, driver::IOCTL_BIND_ADAPTER, block.data(), 8200, 8200,
                        block.size());
    (void)card->Request(card::Device::W2kControl, driver::IOCTL_ENUM_ADAPTERS, block.data(), 256,
                        256, block.size());
    // The enumerate reply overwrote the header.
    const std::uint8_t header[] = {0x6D, 0xFF, 0xFF, 0xFF, 100, 0, 0, 0};
    std::memcpy(block.data(), header, sizeof header);
    (void)card->Request(card::Device::Nt, 0x80000030u, block.data(), 8200, 8200, block.size());
    card->settings().bindMatch = card::BindAnswer::Refuse;
    (void)card->Request(card::Device::Vxd, driver::IOCTL_BIND_ADAPTER, block.data(), 4, 4,
                        block.size());

    ASSERT_EQ(card->trace().count(), 4u);
    const auto& trace = card->trace();
    EXPECT_EQ(Line(trace[0], 1),
              "1 vxd ioctl=0x80000020 oid=0x00000000 length=100 key=0001\\0 in=8200 out=8200 ok "
              "returned=3149642683\n");
    const std::string enumerate = Line(trace[1], 2);
    EXPECT_EQ(enumerate.rfind("2 w2k-control ioctl=0x80000024 oid=- length=- in=256 out=256 ok "
                              "returned=",
                              0),
              0u)
        << enumerate;
    EXPECT_EQ(Line(trace[2], 3),
              "3 nt ioctl=0x80000030 oid=0xffffff6d length=100 in=8200 out=8200 fail error=1\n");
    EXPECT_EQ(Line(trace[3], 4),
              "4 vxd ioctl=0x80000020 oid=- length=- in=4 out=4 ok returned=0\n");
}

// A bind request's line shows the start of its data area up to and with the
// first zero, at most 8 bytes, so that a key name and its end can be told
// from a longer name or none.
TEST(TraceLineTest, BindRequestShowsTheKeyItNames) {
    struct Case {
        std::array<std::uint8_t, 10> area;
        std::uint32_t inSize;
        const char* key;  // nullptr: no key field
    };
    const Case cases[] = {
        {{}, 8200, "\\0"},
        {{'0', '0', '0', '0', '1'}, 8200, "00001\\0"},
        {{'1', '2', '3', '4', '5', '6', '7'}, 8200, "1234567\\0"},
        {{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 8200, "12345678"},
        {{' ', '\\', 0x7F, 0xE9, '~', '!'}, 8200, "\\x20\\x5c\\x7f\\xe9~!\\0"},
        {{'0', '0', '0', '1'}, 10, "00"},
        {{'0', '0', '0', '1'}, 8, nullptr},
    };
    for (const Case& c : cases) {
        auto card = std::make_unique<card::CardModel>();
        std::array<std::uint8_t, driver::kLargestTransfer> block{};
        block[driver::kLengthOffset] = driver::kBindLength;
        std::memcpy(block.data() + driver::kHeaderSize, c.area.data(), c.area.size());
        (void)card->Request(card::Device::Vxd, driver::IOCTL_BIND_ADAPTER, block.data(), c.inSize,
                            c.inSize, block.size());
        const std::string line = Line(card->trace()[0], 1);
        const std::string expected =
            c.key == nullptr ? " in=" : std::string(" length=100 key=") + c.key + " in=";
        EXPECT_NE(line.find(expected), std::string::npos) << line;
        if (c.key == nullptr) {
            EXPECT_EQ(line.find(" key="), std::string::npos) << line;
        }
    }
    // Only bind requests carry the field.
    auto card = std::make_unique<card::CardModel>();
    std::array<std::uint8_t, driver::kLargestTransfer> block{};
    std::memcpy(block.data() + driver::kHeaderSize, "0001", 5);
    (void)card->Request(card::Device::Vxd, driver::IOCTL_QUERY_OID, block.data(), 8200, 8200,
                        block.size());
    EXPECT_EQ(Line(card->trace()[0], 1).find(" key="), std::string::npos);
}

TEST(TraceLineTest, LineIsCutToItsBuffer) {
    card::TraceEntry entry{};
    entry.device = card::Device::Nt;
    entry.ok = true;
    char text[12];
    std::memset(text, '#', sizeof text);
    const std::size_t length = card::FormatTraceLine(entry, 7, text, sizeof text);
    EXPECT_EQ(length, sizeof text - 1);
    EXPECT_STREQ(text, "7 nt ioctl=");
}

TEST(TraceLineTest, TraceCountsPastWhatItKeeps) {
    auto card = std::make_unique<card::CardModel>();
    std::array<std::uint8_t, 8> block{};
    const std::size_t requests = card::Trace::kCapacity + 3;
    for (std::size_t i = 0; i < requests; ++i) {
        (void)card->Request(card::Device::Nt, 0, block.data(), 0, 0, block.size());
    }
    EXPECT_EQ(card->trace().count(), requests);
    EXPECT_EQ(card->trace().kept(), card::Trace::kCapacity);
}

}  // namespace
