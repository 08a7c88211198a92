// The program on the headless window system and the simulated Windows: the
// program-wide application object run as the library's start-up runs it,
// over a card that is healthy on Windows 2000 until a test says otherwise.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "testbed/card/CardModel.h"
#include "testbed/ui/HeadlessToolkit.h"
#include "testbed/windows/SimulatedWindows.h"

namespace support {

class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Scenario lines for the card and the host ("windows = nt40", ...).
    void Scenario(std::string_view lines);

    // Runs the program to its end; answers the process's exit code, whether
    // the process ended inside (ExitProcess) or after InitInstance.
    int RunProgram();
    bool endedInside() const { return m_endedInside; }

    // The records of every modal run of one template, in order.
    std::vector<ui::headless::DialogRecord> Runs(int templateId) const;
    // The only run of the main dialog (a test failure if there is not one).
    const ui::headless::DialogRecord& MainRun() const;
    // Records that belong to the main dialog.
    std::vector<ui::headless::ExchangeRecord> MainExchanges() const;
    std::vector<ui::headless::PaintRecord> MainPaints() const;

    card::CardModel card;
    sim::SimulatedWindows windows{card};
    ui::headless::HeadlessToolkit ui;

private:
    bool m_endedInside = false;
};

// The same as a test fixture; table cases that need a fresh program each
// make a Program of their own.
class ProgramFixture : public ::testing::Test, public Program {};

}  // namespace support
