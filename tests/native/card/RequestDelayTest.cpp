// A real card's pace: the time the card takes for each request, by kind and
// occurrence, as both homes take it from the model.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "common/ByteOrder.h"
#include "driver/DriverContract.h"
#include "testbed/card/CardModel.h"

namespace {

struct Sent {
    const char* what;
    card::Device device;
    std::uint32_t ioControlCode;
    std::uint32_t oid;
    std::uint32_t inSize;  // below the header: no OID to go by
    std::uint32_t delayMs;
};

using card::Device;
using driver::IOCTL_BIND_ADAPTER;
using driver::IOCTL_ENUM_ADAPTERS;
using driver::IOCTL_QUERY_OID;
using driver::IOCTL_SET_OID;

constexpr char kScenario[] =
    "request_delay_ms = 7\n"
    "delay = OID_DOWNLOAD_CHECK 1200\n"
    "delay = OID_DOWNLOAD_CHECK@2 300\n"
    "delay = 0xFFFFFF5A 2500\n"
    "delay = bind@2 40\n"
    "delay = enum 15\n"
    "delay = OID_GET_PDA 0\n";

constexpr std::uint32_t kBlock = driver::kDriverRequestSize;

TEST(RequestDelayTest, EachRequestTakesItsKindsTimeElseTheCardsOwn) {
    const Sent sequence[] = {
        {"enumerate", Device::W2kControl, IOCTL_ENUM_ADAPTERS, 0, 256, 15},
        {"bind 1: only the second is named", Device::Vxd, IOCTL_BIND_ADAPTER, 0, kBlock, 7},
        {"bind 2", Device::Vxd, IOCTL_BIND_ADAPTER, 0, kBlock, 40},
        {"bind 3", Device::Vxd, IOCTL_BIND_ADAPTER, 0, kBlock, 7},
        {"check 1", Device::W2kAdapter, IOCTL_QUERY_OID, driver::OID_DOWNLOAD_CHECK, kBlock, 1200},
        {"check 2: its own line wins, though it comes later", Device::W2kAdapter, IOCTL_QUERY_OID,
         driver::OID_DOWNLOAD_CHECK, kBlock, 300},
        {"check 3", Device::W2kAdapter, IOCTL_QUERY_OID, driver::OID_DOWNLOAD_CHECK, kBlock, 1200},
        {"end, named by its number", Device::Nt, IOCTL_SET_OID, driver::OID_DOWNLOAD_END, kBlock,
         2500},
        {"the PDA, at once", Device::Nt, IOCTL_QUERY_OID, driver::OID_GET_PDA,
         driver::TransferSize(1024), 0},
        {"a set no line names", Device::Nt, IOCTL_SET_OID, driver::OID_DOWNLOAD_DATA, kBlock, 7},
        {"an OID outside the contract", Device::Nt, IOCTL_SET_OID, 0x12345678, kBlock, 7},
        {"a check too short for its header", Device::Nt, IOCTL_QUERY_OID,
         driver::OID_DOWNLOAD_CHECK, 4, 7},
        {"a check refused for its device, still the card's time", Device::W2kControl,
         IOCTL_QUERY_OID, driver::OID_DOWNLOAD_CHECK, kBlock, 1200},
    };
    auto card = std::make_unique<card::CardModel>();
    ASSERT_EQ(card->ApplyScenario(kScenario, sizeof kScenario - 1), 0);
    auto buffer = std::make_unique<std::array<std::uint8_t, driver::TransferSize(1024)>>();
    for (const Sent& sent : sequence) {
        buffer->fill(0);
        byteorder::Store32Le(buffer->data() + driver::kOidOffset, sent.oid);
        (void)card->Request(sent.device, sent.ioControlCode, buffer->data(), sent.inSize,
                            sent.inSize, static_cast<std::uint32_t>(buffer->size()));
        EXPECT_EQ(card->lastRequestDelayMs(), sent.delayMs) << sent.what;
    }
}

}  // namespace
