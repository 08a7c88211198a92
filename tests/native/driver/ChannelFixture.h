// A driver channel that adapter discovery has opened over the simulated
// Windows, for the tests of the driver requests and the readout, and what
// they read of the requests the card received.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/RequestBoxes.h"
#include "common/ByteOrder.h"
#include "driver/AdapterDiscovery.h"
#include "driver/DriverChannel.h"
#include "driver/DriverContract.h"
#include "support/ProductResources.h"
#include "testbed/card/CardModel.h"
#include "testbed/ui/HeadlessToolkit.h"
#include "testbed/windows/SimulatedWindows.h"
#include "testbed/windows/WindowsVersion.h"

namespace requests_test {

inline constexpr char kCaption[] = "StaFwUpd";
inline constexpr std::uint32_t kOkWithExclamation = 0x30;

// Discovery's messages on the way to an open channel (a Windows 9x card
// answers some bind requests with a box): not these tests' business.
class IgnoredMessages final : public driver::DiscoveryView {
public:
    void ShowDiscoveryMessage(const char*, driver::MessageStyle, driver::BoxOwner) override {}
};

inline std::vector<sim::Call> Requests(const sim::SimulatedWindows& windows) {
    return windows.CallsTo(sim::Api::DeviceIoControl);
}

inline std::uint32_t Load32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return byteorder::Load32Le(bytes.data() + at);
}

// A channel that discovery has opened (Windows 2000 unless the scenario says
// otherwise); the trace is empty. Without the open, the channel is the
// invalid handle it starts with.
enum class Opening { Open, Never };

struct OpenChannel {
    explicit OpenChannel(std::string_view scenario = "", Opening opening = Opening::Open) {
        EXPECT_EQ(windows.ApplyScenario(scenario), 0) << scenario;
        if (opening == Opening::Never) {
            return;
        }
        IgnoredMessages view;
        driver::AdapterDiscovery discovery{};
        EXPECT_TRUE(driver::OpenAdapter(windows, channel, discovery, view).opened())
            << windows.TraceText();
        windows.ClearTrace();
    }

    driver::RequestBlock& block() { return channel.request(); }
    std::uint8_t* data() { return block().data(); }

    card::CardModel card;
    sim::SimulatedWindows windows{card};
    ui::headless::HeadlessToolkit ui{support::ProductResources()};
    // The updater's boxes of refused requests, as the main dialog has them.
    RequestBoxes boxes{ui};
    driver::DriverChannel channel{windows, boxes};
};

inline std::unique_ptr<OpenChannel> Open(std::string_view scenario = "",
                                         Opening opening = Opening::Open) {
    return std::make_unique<OpenChannel>(scenario, opening);
}

}  // namespace requests_test
