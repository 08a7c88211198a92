// The enumerate request of Windows 2000: the reply names the adapter's
// device the way the program reads it.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "common/ByteOrder.h"
#include "driver/DriverContract.h"
#include "testbed/card/CardModel.h"

namespace {

using Reply256 = std::array<std::uint8_t, driver::kEnumReplySize>;

card::Reply Enumerate(card::CardModel& card, Reply256& reply, std::uint32_t outSize) {
    return card.Request(card::Device::W2kControl, driver::IOCTL_ENUM_ADAPTERS, reply.data(),
                        reply.size(), outSize, reply.size());
}

// Narrows the reply's zero-terminated strings of 16-bit units from byte 4 on.
std::string StringAt(const Reply256& reply, std::size_t& pos) {
    std::string text;
    for (; pos + 1 < reply.size(); pos += 2) {
        const unsigned unit = byteorder::Load16Le(&reply[pos]);
        if (unit == 0) {
            pos += 2;
            break;
        }
        text += static_cast<char>(unit);
    }
    return text;
}

TEST(EnumerateTest, ReplyNamesTheAdapterDeviceAfterATwelveCharacterPrefix) {
    auto card = std::make_unique<card::CardModel>();
    std::strcpy(card->settings().adapterDevice, "{ABC}");
    Reply256 reply;
    reply.fill(0xEE);

    const card::Reply answer = Enumerate(*card, reply, reply.size());

    ASSERT_TRUE(answer.ok);
    std::size_t pos = 4;
    EXPECT_EQ(StringAt(reply, pos), card->settings().enumFirst);
    const std::string second = StringAt(reply, pos);
    EXPECT_EQ(second, std::string(card->settings().enumPrefix) + "{ABC}");
    EXPECT_EQ(answer.returned, pos + 2) << "the count covers the strings and the closing unit";
    for (std::size_t i = pos; i < reply.size(); ++i) {
        ASSERT_EQ(reply[i], 0) << "byte " << i;
    }
    EXPECT_EQ(std::strlen(card->settings().enumPrefix), 12u);
}

TEST(EnumerateTest, RawReplyIsAnsweredAsSet) {
    auto card = std::make_unique<card::CardModel>();
    const std::string text = "enum_reply = 01 00 00 00 41 12 00 34\n";
    ASSERT_EQ(card->ApplyScenario(text.data(), text.size()), 0);
    Reply256 reply;
    reply.fill(0xEE);
    const card::Reply answer = Enumerate(*card, reply, reply.size());
    ASSERT_TRUE(answer.ok);
    EXPECT_EQ(answer.returned, 8u);
    const std::uint8_t expected[] = {0x01, 0x00, 0x00, 0x00, 0x41, 0x12, 0x00, 0x34, 0x00};
    EXPECT_EQ(std::memcmp(reply.data(), expected, sizeof expected), 0);
}

TEST(EnumerateTest, ReplyStaysWithinTheOutputSize) {
    auto card = std::make_unique<card::CardModel>();
    Reply256 reply;
    reply.fill(0xEE);
    const card::Reply answer = Enumerate(*card, reply, 16);
    ASSERT_TRUE(answer.ok);
    EXPECT_EQ(answer.returned, 16u);
    for (std::size_t i = 16; i < reply.size(); ++i) {
        ASSERT_EQ(reply[i], 0xEE) << "byte " << i;
    }
}

TEST(EnumerateTest, RefusalsAndWrongDevices) {
    auto refusing = std::make_unique<card::CardModel>();
    refusing->settings().enumRefused = true;
    Reply256 reply{};
    const card::Reply refused = Enumerate(*refusing, reply, reply.size());
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, refusing->settings().refuseError);

    auto card = std::make_unique<card::CardModel>();
    for (card::Device device : {card::Device::Vxd, card::Device::Nt, card::Device::W2kAdapter}) {
        EXPECT_FALSE(card->Request(device, driver::IOCTL_ENUM_ADAPTERS, reply.data(), reply.size(),
                                   reply.size(), reply.size())
                         .ok)
            << card::DeviceName(device);
    }
}

}  // namespace
