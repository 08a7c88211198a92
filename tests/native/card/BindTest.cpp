// The bind request of Windows 9x: the card binds when the data area names
// its registry key, and answers every other request as set.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "driver/DriverContract.h"
#include "testbed/card/CardModel.h"

namespace {

using card::BindAnswer;

struct Case {
    const char* what;
    const char* name;  // the data area's text; nullptr: all zero
    BindAnswer match;
    BindAnswer other;
    bool ok;
    std::uint32_t returned;
};

constexpr std::uint32_t kRefuseError = 31;

TEST(BindTest, AnswersByTheNameInTheDataArea) {
    const Case cases[] = {
        {"card's key, bound", "0001", BindAnswer::Bound, BindAnswer::NotBound, true,
         driver::ADAPTER_BOUND},
        {"all zero", nullptr, BindAnswer::Bound, BindAnswer::NotBound, true, 0},
        {"another key", "0000", BindAnswer::Bound, BindAnswer::NotBound, true, 0},
        {"card's key as a prefix", "00012", BindAnswer::Bound, BindAnswer::NotBound, true, 0},
        {"card's key cut short", "000", BindAnswer::Bound, BindAnswer::NotBound, true, 0},
        {"card's key, not bound", "0001", BindAnswer::NotBound, BindAnswer::Bound, true, 0},
        {"card's key, refused", "0001", BindAnswer::Refuse, BindAnswer::Bound, false, 0},
        {"other key, refused", "0002", BindAnswer::Bound, BindAnswer::Refuse, false, 0},
        {"zeros, bound anyway", nullptr, BindAnswer::NotBound, BindAnswer::Bound, true,
         driver::ADAPTER_BOUND},
    };
    for (const Case& c : cases) {
        auto card = std::make_unique<card::CardModel>();
        card->settings().bindMatch = c.match;
        card->settings().bindOther = c.other;
        std::array<std::uint8_t, driver::kDriverRequestSize> block{};
        block[driver::kLengthOffset] = driver::kBindLength;
        if (c.name != nullptr) {
            std::memcpy(block.data() + driver::kHeaderSize, c.name, std::strlen(c.name) + 1);
        }
        const card::Reply reply =
            card->Request(card::Device::Vxd, driver::IOCTL_BIND_ADAPTER, block.data(), block.size(),
                          block.size(), block.size());
        EXPECT_EQ(reply.ok, c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(reply.returned, c.returned) << c.what;
        } else {
            EXPECT_EQ(reply.error, kRefuseError) << c.what;
        }
    }
}

// The name must lie inside the input the driver was handed.
TEST(BindTest, NameBeyondTheInputIsNotRead) {
    auto card = std::make_unique<card::CardModel>();
    std::array<std::uint8_t, driver::kDriverRequestSize> block{};
    std::memcpy(block.data() + driver::kHeaderSize, "0001", 5);
    const card::Reply reply =
        card->Request(card::Device::Vxd, driver::IOCTL_BIND_ADAPTER, block.data(),
                      driver::kHeaderSize + 2, block.size(), block.size());
    ASSERT_TRUE(reply.ok);
    EXPECT_NE(reply.returned, driver::ADAPTER_BOUND);
}

TEST(BindTest, OnlyTheVxdBinds) {
    for (card::Device device :
         {card::Device::Nt, card::Device::W2kControl, card::Device::W2kAdapter}) {
        auto card = std::make_unique<card::CardModel>();
        std::array<std::uint8_t, driver::kDriverRequestSize> block{};
        std::memcpy(block.data() + driver::kHeaderSize, "0001", 5);
        const card::Reply reply = card->Request(device, driver::IOCTL_BIND_ADAPTER, block.data(),
                                                block.size(), block.size(), block.size());
        EXPECT_FALSE(reply.ok) << card::DeviceName(device);
    }
}

}  // namespace
