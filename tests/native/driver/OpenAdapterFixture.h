// Adapter discovery over the simulated Windows, with the messages it gives
// the dialog recorded; and the main dialog around it, for what the dialog
// makes of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RequestBoxes.h"
#include "app/UpdateDialog.h"
#include "driver/AdapterDiscovery.h"
#include "driver/DriverChannel.h"
#include "driver/DriverContract.h"
#include "support/ProductResources.h"
#include "testbed/card/CardModel.h"
#include "testbed/ui/HeadlessToolkit.h"
#include "testbed/windows/SimulatedWindows.h"

namespace driver_test {

inline constexpr char kNoAdapter9x[] =
    "No adapter found.\n\nPlease ensure the WirelessLAN adater is properly installed";
inline constexpr char kNoAdapterNt4[] =
    "No adapter found.\n\nPlease ensure the WirelessLAN adater is properly installed222";
inline constexpr char kNoAdapter2000[] =
    "No adapter found.\n\nPlease ensure the WirelessLAN adater is properly installed 11";
inline constexpr char kCardNotInserted[] = "Make sure the wireless card is inserted..";
inline constexpr char kBindingFailed[] = "Binding fail...";
inline constexpr char kDriverNotLoaded[] = "Driver is not loaded. Try reloading the app.";
inline constexpr char kEnumFailed[] = "Enum ioctl failed";

inline constexpr std::uint32_t kOk = 0;
inline constexpr std::uint32_t kIconQuestion = 0x20;
inline constexpr std::uint32_t kIconExclamation = 0x30;
inline constexpr int kPasses = 100;

// A message of discovery, as it asked the dialog to show it; the one it
// ends with when no channel opened comes last, as the application's.
struct Message {
    std::string text;
    driver::MessageStyle style;
    driver::BoxOwner owner;
};

class RecordingView final : public driver::DiscoveryView {
public:
    void ShowDiscoveryMessage(const char* text, driver::MessageStyle style,
                              driver::BoxOwner owner) override {
        messages.push_back({text, style, owner});
    }
    std::vector<Message> messages;
};

// One run of the program's start: the card, the simulated Windows around
// it, the headless window system; discovery on a channel of its own, and
// the main dialog.
class Host {
public:
    explicit Host(const char* windowsName) {
        windows->SetVersion(*sim::FindWindowsVersion(windowsName));
    }

    // Runs discovery; true when it opened the channel.
    bool RunOpenAdapter() {
        const driver::DiscoveryOutcome outcome =
            driver::OpenAdapter(*windows, channel, discovery, view);
        if (!outcome.opened()) {
            view.messages.push_back(
                {outcome.failure, outcome.style, driver::BoxOwner::Application});
        }
        return outcome.opened();
    }
    const std::vector<Message>& messages() const { return view.messages; }

    // Runs the main dialog, whose initialisation calls OpenAdapter; answers
    // the exit code when the process ended during the run.
    std::optional<int> RunDialog() {
        try {
            (void)dialog->DoModal();
            return std::nullopt;
        } catch (const sim::ProcessExit& exit) {
            return exit.code;
        }
    }

    std::vector<sim::Call> Requests(std::uint32_t code) const {
        std::vector<sim::Call> found;
        for (const sim::Call& call : windows->CallsTo(sim::Api::DeviceIoControl)) {
            if (call.code == code) {
                found.push_back(call);
            }
        }
        return found;
    }
    std::vector<sim::Call> Binds() const { return Requests(driver::IOCTL_BIND_ADAPTER); }

    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const Message& message : view.messages) {
            texts.push_back(message.text);
        }
        return texts;
    }

    std::vector<std::string> OpenedPaths() const {
        std::vector<std::string> paths;
        for (const sim::Call& call : windows->CallsTo(sim::Api::CreateFileA)) {
            paths.push_back(call.name);
        }
        return paths;
    }

    sys::Handle Channel() const { return channel.device(); }

    std::unique_ptr<card::CardModel> card = std::make_unique<card::CardModel>();
    std::unique_ptr<sim::SimulatedWindows> windows = std::make_unique<sim::SimulatedWindows>(*card);
    std::unique_ptr<ui::headless::HeadlessToolkit> toolkit =
        std::make_unique<ui::headless::HeadlessToolkit>(support::ProductResources());
    RequestBoxes requestBoxes{*toolkit};
    driver::DriverChannel channel{*windows, requestBoxes};
    driver::AdapterDiscovery discovery{};
    RecordingView view;
    std::unique_ptr<UpdateDialog> dialog = std::make_unique<UpdateDialog>(*toolkit, *windows);
};

// The bind request's data area as the driver received it: bytes 0 to 99.
inline std::string DataArea(const sim::Call& bind) {
    const auto begin = bind.input.begin() + driver::kHeaderSize;
    return std::string(begin, begin + driver::kBindLength);
}

inline bool AllZero(const std::string& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
}

}  // namespace driver_test
