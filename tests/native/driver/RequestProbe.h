// The main dialog's request block and the fields of the card information,
// reached from the tests of the driver requests and the readout; and a main
// dialog with its channel open, for the requests on their own.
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
#include "card/CardModel.h"
#include "driver/DriverContract.h"
#include "support/ResourceScript.h"
#include "sys/sim/SimulatedWindows.h"
#include "sys/sim/WindowsVersion.h"
#include "ui/headless/HeadlessToolkit.h"

class UpdateDialogProbe {
public:
    static driver::RequestBlock& Request(UpdateDialog& dialog) { return dialog.m_request; }
    static sys::Handle Device(const UpdateDialog& dialog) { return dialog.m_hDevice; }

    // What the readout fills, and every field behind the request block.
    struct Fields {
        std::string firmwareVersion;
        std::string currentFirmware;
        std::string updateFirmware;
        std::int32_t firmwareNumber = 0;
        std::string driverVersion;
        std::int32_t driverNumber = 0;
        std::string adapterName;
        sys::Handle device = 0;
        ui::WindowHandle progress = 0;
        ui::IconHandle icon = 0;
        bool operator==(const Fields&) const = default;
        friend void PrintTo(const Fields& f, std::ostream* out) {
            *out << "firmware \"" << f.firmwareVersion << "\" (" << f.firmwareNumber
                 << "), edits \"" << f.currentFirmware << "\" \"" << f.updateFirmware
                 << "\", driver \"" << f.driverVersion << "\" (" << f.driverNumber << "), name of "
                 << f.adapterName.size() << " characters \"" << f.adapterName.substr(0, 40)
                 << "\", device " << f.device << ", progress " << f.progress << ", icon " << f.icon;
        }
    };
    static Fields Read(const UpdateDialog& d) {
        return Fields{std::string(d.m_strFirmwareVersion.view()),
                      std::string(d.m_strCurrentFirmware.view()),
                      std::string(d.m_strUpdateFirmware.view()),
                      d.m_nFirmwareVersion,
                      std::string(d.m_strDriverVersion.view()),
                      d.m_nDriverVersion,
                      std::string(d.m_strAdapterName.view()),
                      d.m_hDevice,
                      d.m_progress.GetSafeHwnd(),
                      d.m_hIcon};
    }
};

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
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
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
