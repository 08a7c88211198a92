// The report program's reading on the simulated Windows, with a host that
// records what it closes and keeps what it saves, and the card's trace as
// text.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report/CardReading.h"
#include "report/ReportHost.h"
#include "testbed/card/CardModel.h"
#include "testbed/ui/HeadlessToolkit.h"
#include "testbed/windows/SimulatedWindows.h"

namespace reporttest {

class RecordingHost final : public report::ReportHost {
public:
    void CloseHandle(sys::Handle handle) override {
        if (onClose) {
            onClose(handle);
        }
        closed.push_back(handle);
    }
    bool ChooseSaveFile(ui::WindowHandle, char* path, std::size_t capacity) override {
        if (chosenPath.empty() || chosenPath.size() >= capacity) {
            return false;
        }
        chosenPath.copy(path, chosenPath.size());
        path[chosenPath.size()] = '\0';
        return true;
    }
    bool WriteWholeFile(const char* path, const char* bytes, std::size_t size) override {
        writtenPath = path;
        written.assign(bytes, size);
        return writeSucceeds;
    }

    std::vector<sys::Handle> closed;
    std::function<void(sys::Handle)> onClose;
    std::string chosenPath;  // empty: the user cancels the box
    bool writeSucceeds = true;
    std::string writtenPath;
    std::string written;
};

// The card's trace, one line a request.
std::string TraceText(const card::CardModel& card);

// A scenario for the simulated Windows; a line it refuses fails the test.
void ApplyScenario(sim::SimulatedWindows& windows, std::string_view scenario);

// Reads the card as the report program does.
struct Reading {
    card::CardModel card;
    sim::SimulatedWindows windows{card};
    ui::headless::HeadlessToolkit ui;
    RecordingHost host;
    report::CardReading reading;

    Reading();
    void Read() { report::ReadCard(windows, ui, host, reading); }
};

}  // namespace reporttest
