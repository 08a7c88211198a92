// The standard walk (tests/walk/WalkRecord.h) through the updater on the
// simulated Windows, for one scenario file; its record on standard output.
// Exits 2 when the scenario is refused, saying why.
//
//   scenario-walk SCENARIO.scn
#include <cstdio>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "res/resource.h"
#include "support/ProgramFixture.h"
#include "testbed/card/Flash.h"
#include "testbed/card/Trace.h"
#include "testbed/ui/BoxAnswer.h"
#include "walk/WalkRecord.h"

namespace {

std::vector<int> Buttons(std::uint32_t style) {
    const std::span<const int> shown = ui::headless::BoxButtons(style);
    return {shown.begin(), shown.end()};
}

// What the walk shows and answers, in the order it happens.
std::vector<std::string> Walk(support::Program& program, int& exitCode) {
    using ui::WindowHandle;
    using ui::headless::HeadlessToolkit;
    std::vector<std::string> shown;
    program.ui.AnswerBoxesBy([&](const ui::headless::BoxRecord& box) {
        const std::vector<int> buttons = Buttons(box.style);
        shown.push_back(
            walk::BoxLine(box.caption, box.text, walk::IconOfStyle(box.style), buttons));
        return ui::headless::BoxAction::Button(walk::WalkAnswer(buttons));
    });
    program.ui.NextDialog(IDD_UPDATE_DIALOG)
        .Call([&](HeadlessToolkit& ui, WindowHandle main) {
            shown.push_back(walk::MainDialogLine(ui.ControlText(main, IDC_ADAPTER_NAME),
                                                 ui.ControlText(main, IDC_CURRENT_FIRMWARE),
                                                 ui.ControlText(main, IDC_UPDATE_FIRMWARE)));
        })
        .Click(IDC_UPDATE)
        .Call([&](HeadlessToolkit&, WindowHandle) { shown.emplace_back(walk::kMainBackLine); })
        .Click(IDC_CLOSE);
    program.ui.NextDialog(IDD_WARNING)
        .Call([&](HeadlessToolkit&, WindowHandle) { shown.emplace_back(walk::kWarningLine); })
        .Click(ui::kIdOk);
    exitCode = program.RunProgram();
    shown.push_back(walk::ExitLine(static_cast<std::uint32_t>(exitCode)));
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scenario-walk SCENARIO.scn\n");
        return 2;
    }
    support::Program program;
    // As scripts/virtual-card setup takes it into a prefix.
    const int refused = program.windows.LoadScenario(argv[1]);
    if (refused != 0) {
        std::fprintf(stderr, "scenario-walk: %s: %s\n", argv[1],
                     refused < 0 ? "cannot be read" : program.windows.scenarioError().c_str());
        return 2;
    }
    int exitCode = 0;
    std::ostringstream record;
    for (const std::string& line : Walk(program, exitCode)) {
        record << line << '\n';
    }
    char line[512];
    const card::Trace& trace = program.card.trace();
    for (std::size_t i = 0; i < trace.kept(); ++i) {
        card::FormatTraceLine(trace[i], i + 1, line, sizeof line);
        record << walk::RequestLine(line) << '\n';
    }
    const card::Flash& flash = program.card.flash();
    for (const std::string& text : walk::FlashLines(
             program.card.runsDownloadedFirmware(), card::Flash::kBase, card::Flash::kSize,
             [&](std::uint32_t i) { return flash.Written(card::Flash::kBase + i); },
             [&](std::uint32_t i) { return flash.Read(card::Flash::kBase + i); })) {
        record << text << '\n';
    }
    for (const std::string& problem : program.ui.problems()) {
        record << "problem of the walk: " << problem << '\n';
    }
    std::fputs(record.str().c_str(), stdout);
    return 0;
}
