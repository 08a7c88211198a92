// A main dialog with its channel open, for the tests of the driver requests
// and the readout, and what they read of the requests the card received.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/UpdateDialog.h"
#include "common/ByteOrder.h"
#include "driver/DriverContract.h"
#include "support/ProductResources.h"
#include "support/UpdateDialogProbe.h"
#include "testbed/card/CardModel.h"
#include "testbed/ui/HeadlessToolkit.h"
#include "testbed/windows/SimulatedWindows.h"
#include "testbed/windows/WindowsVersion.h"

namespace requests_test {

inline constexpr char kCaption[] = "StaFwUpd";
inline constexpr std::uint32_t kOkWithExclamation = 0x30;

// The running main dialog, from a Call step.
inline UpdateDialog& MainDialog(ui::headless::HeadlessToolkit& ui, ui::WindowHandle window) {
    auto* dialog = dynamic_cast<UpdateDialog*>(ui.DialogOf(window));
    if (dialog == nullptr) {
        ADD_FAILURE() << "the Call step did not run in the main dialog";
        std::abort();
    }
    return *dialog;
}

inline std::vector<sim::Call> Requests(const sim::SimulatedWindows& windows) {
    return windows.CallsTo(sim::Api::DeviceIoControl);
}

inline std::uint32_t Load32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return byteorder::Load32Le(bytes.data() + at);
}

// A main dialog whose channel OpenAdapter has opened (Windows 2000 unless
// the scenario says otherwise), before the readout; the trace is empty.
// Without the open, the channel is the invalid handle the dialog starts with.
enum class Opening { Open, Never };

struct OpenChannel {
    explicit OpenChannel(std::string_view scenario = "", Opening opening = Opening::Open) {
        EXPECT_EQ(windows.ApplyScenario(scenario), 0) << scenario;
        if (opening == Opening::Never) {
            return;
        }
        try {
            dialog.OpenAdapter();
        } catch (const sim::ProcessExit&) {
            ADD_FAILURE() << "OpenAdapter ended the process\n" << windows.TraceText();
        }
        windows.ClearTrace();
    }

    driver::RequestBlock& block() { return UpdateDialogProbe::Request(dialog); }
    std::uint8_t* data() { return block().data(); }
    sys::Handle channel() const { return UpdateDialogProbe::Device(dialog); }

    card::CardModel card;
    sim::SimulatedWindows windows{card};
    ui::headless::HeadlessToolkit ui{support::ProductResources()};
    UpdateDialog dialog{ui, windows};
};

inline std::unique_ptr<OpenChannel> Open(std::string_view scenario = "",
                                         Opening opening = Opening::Open) {
    return std::make_unique<OpenChannel>(scenario, opening);
}

}  // namespace requests_test
