#include "ProgramFixture.h"

#include <algorithm>
#include <iterator>

#include "app/UpdateApp.h"
#include "app/WarningDialog.h"
#include "res/resource.h"
#include "support/ProductResources.h"

namespace support {

Program::Program() : ui(ProductResources()) {
    const auto& error = ProductResourceError();
    EXPECT_FALSE(error.has_value()) << Describe(*error);
}

Program::~Program() {
    // The program-wide pending Warning dialog outlives one test otherwise.
    g_pWarningDialog.reset();
}

void Program::Scenario(std::string_view lines) {
    ASSERT_EQ(windows.ApplyScenario(lines), 0) << lines;
}

int Program::RunProgram() {
    UpdateApp app(ui, windows);
    try {
        m_endedInside = false;
        const int exitCode = app.Run();
        // WinMain has returned: the process ends and its handles are closed.
        windows.EndProcess();
        return exitCode;
    } catch (const sim::ProcessExit& exit) {
        // The process ended where it stood: nothing after the exit ran.
        m_endedInside = true;
        ui.SetMainWindow(nullptr);
        return exit.code;
    }
}

std::vector<ui::headless::DialogRecord> Program::Runs(int templateId) const {
    std::vector<ui::headless::DialogRecord> runs;
    std::copy_if(ui.dialogs().begin(), ui.dialogs().end(), std::back_inserter(runs),
                 [&](const auto& run) { return run.templateId == templateId; });
    return runs;
}

const ui::headless::DialogRecord& Program::MainRun() const {
    static const ui::headless::DialogRecord none;
    const auto runs = std::count_if(ui.dialogs().begin(), ui.dialogs().end(), [](const auto& run) {
        return run.templateId == IDD_UPDATE_DIALOG;
    });
    EXPECT_EQ(runs, 1) << "runs of the main dialog";
    for (const auto& run : ui.dialogs()) {
        if (run.templateId == IDD_UPDATE_DIALOG) {
            return run;
        }
    }
    return none;
}

std::vector<ui::headless::ExchangeRecord> Program::MainExchanges() const {
    std::vector<ui::headless::ExchangeRecord> exchanges;
    std::copy_if(ui.exchanges().begin(), ui.exchanges().end(), std::back_inserter(exchanges),
                 [](const auto& record) { return record.templateId == IDD_UPDATE_DIALOG; });
    return exchanges;
}

std::vector<ui::headless::PaintRecord> Program::MainPaints() const {
    std::vector<ui::headless::PaintRecord> paints;
    std::copy_if(ui.paints().begin(), ui.paints().end(), std::back_inserter(paints),
                 [](const auto& record) { return record.templateId == IDD_UPDATE_DIALOG; });
    return paints;
}

}  // namespace support
