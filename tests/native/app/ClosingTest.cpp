// Ending the main dialog and the About box: every way the user has ends the
// modal run, the process ends with 0, and the About box leaves the main
// dialog as it was.
#include <gtest/gtest.h>

#include <map>

#include "app/UpdateApp.h"
#include "res/resource.h"
#include "support/ProgramFixture.h"

namespace {

using ui::headless::DialogScriptBuilder;
using ui::headless::HeadlessToolkit;

struct CloseCase {
    const char* name;
    void (*close)(DialogScriptBuilder&);
    std::intptr_t result;
};

const CloseCase kMainCloseCases[] = {
    {"&Close", [](DialogScriptBuilder& s) { s.Click(IDC_CLOSE); }, ui::kIdOk},
    {"Escape", [](DialogScriptBuilder& s) { s.Escape(); }, ui::kIdCancel},
    {"Enter on the current firmware",
     [](DialogScriptBuilder& s) { s.Focus(IDC_CURRENT_FIRMWARE).Enter(); }, ui::kIdOk},
    {"Enter on the update firmware",
     [](DialogScriptBuilder& s) { s.Focus(IDC_UPDATE_FIRMWARE).Enter(); }, ui::kIdOk},
    {"Enter after tabbing to &Close", [](DialogScriptBuilder& s) { s.Tab().Enter(); }, ui::kIdOk},
    {"caption's close button", [](DialogScriptBuilder& s) { s.CloseButton(); }, ui::kIdCancel},
};

class MainDialogClose : public support::ProgramFixture,
                        public ::testing::WithParamInterface<CloseCase> {};

TEST_P(MainDialogClose, EndsTheRunAndTheProcessWithZero) {
    auto script = ui.NextDialog(IDD_UPDATE_DIALOG);
    GetParam().close(script);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(endedInside());
    EXPECT_EQ(MainRun().result, GetParam().result);
    EXPECT_FALSE(MainRun().endedUnscripted);
    EXPECT_EQ(MainRun().unusedActions, 0u);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_TRUE(Runs(IDD_WARNING).empty());  // "&Update" was never pressed
    EXPECT_TRUE(ui.problems().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, MainDialogClose, ::testing::ValuesIn(kMainCloseCases),
                         [](const auto& info) { return std::to_string(info.index); });

class Closing : public support::ProgramFixture {};

// Enter on the focused "&Update" runs the update command, also right after
// start; Cancel in the Warning dialog then sends nothing and ends nothing.
TEST_F(Closing, EnterRightAfterStartPressesUpdateInsteadOfEndingTheDialog) {
    ui.NextDialog(IDD_UPDATE_DIALOG).Enter().Click(IDC_CLOSE);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdCancel);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(endedInside());
    ASSERT_EQ(Runs(IDD_WARNING).size(), 1u);
    EXPECT_EQ(MainRun().result, ui::kIdOk);
    EXPECT_EQ(MainRun().unusedActions, 0u);
    EXPECT_TRUE(ui.problems().empty());
}

TEST_F(Closing, CloseAfterACancelledUpdateEndsNormally) {
    ui.NextDialog(IDD_UPDATE_DIALOG).Click(IDC_UPDATE).Click(IDC_CLOSE);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdCancel);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(endedInside());
    ASSERT_EQ(Runs(IDD_WARNING).size(), 1u);
    EXPECT_EQ(Runs(IDD_WARNING)[0].result, ui::kIdCancel);
    EXPECT_EQ(MainRun().result, ui::kIdOk);
    // The pending Warning dialog is not on screen: cancelling it ended nothing.
    ASSERT_EQ(ui.endDialogCalls().size(), 2u);
    EXPECT_EQ(ui.endDialogCalls()[0].window, Runs(IDD_WARNING)[0].window);
    EXPECT_EQ(ui.endDialogCalls()[1].window, MainRun().window);
}

// What the About box might disturb in the main dialog.
struct MainState {
    std::map<int, std::string> texts;
    HeadlessToolkit::ProgressState progress;
    bool enabled;
};

MainState StateOf(const HeadlessToolkit& ui, ui::WindowHandle main) {
    MainState state{{}, ui.Progress(main, IDC_PROGRESS), ui.IsEnabled(main)};
    for (const auto& control : ui.resources().dialogs.at(IDD_UPDATE_DIALOG).controls) {
        state.texts[control.id] = ui.ControlText(main, control.id);
    }
    return state;
}

const CloseCase kAboutCloseCases[] = {
    {"Escape", [](DialogScriptBuilder& s) { s.Escape(); }, ui::kIdCancel},
    {"Enter", [](DialogScriptBuilder& s) { s.Enter(); }, ui::kIdOk},
    {"caption's close button", [](DialogScriptBuilder& s) { s.CloseButton(); }, ui::kIdCancel},
};

class AboutBoxClose : public support::ProgramFixture,
                      public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AboutBoxClose, EndsTheBoxAndLeavesTheMainDialogAsItWas) {
    MainState before{};
    MainState after{};
    bool mainEnabledDuringAbout = true;
    ui.NextDialog(IDD_UPDATE_DIALOG)
        .Call([&](const HeadlessToolkit& t, ui::WindowHandle main) { before = StateOf(t, main); })
        .SystemMenuItem(IDM_ABOUTBOX)
        .Call([&](const HeadlessToolkit& t, ui::WindowHandle main) { after = StateOf(t, main); })
        .Click(IDC_CLOSE);
    auto about = ui.NextDialog(IDD_ABOUTBOX).Call([&](const HeadlessToolkit& t, ui::WindowHandle) {
        mainEnabledDuringAbout = t.IsEnabled(t.WindowOf(IDD_UPDATE_DIALOG));
    });
    GetParam().close(about);
    EXPECT_EQ(RunProgram(), 0);

    const auto abouts = Runs(IDD_ABOUTBOX);
    ASSERT_EQ(abouts.size(), 1u);
    const auto& run = abouts[0];
    EXPECT_EQ(run.result, GetParam().result);
    EXPECT_FALSE(run.endedUnscripted);
    EXPECT_EQ(run.finalTexts.at(IDC_VERSION), "2.01");
    EXPECT_FALSE(mainEnabledDuringAbout);
    EXPECT_TRUE(before.enabled);
    EXPECT_EQ(after.texts, before.texts);
    EXPECT_EQ(after.progress.position, before.progress.position);
    EXPECT_EQ(after.progress.upper, before.progress.upper);
    EXPECT_TRUE(after.enabled);
    EXPECT_EQ(MainRun().result, ui::kIdOk);  // still running until "&Close"
    EXPECT_TRUE(ui.problems().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxClose, ::testing::ValuesIn(kAboutCloseCases),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace

namespace {

TEST(StartFailure, AMainDialogThatCannotBeCreatedEndsWithOne) {
    // No templates at all: the modal run cannot start.
    card::CardModel card;
    sim::SimulatedWindows windows(card);
    ui::headless::HeadlessToolkit toolkit{ui::headless::Resources{}};
    UpdateApp app(toolkit, windows);
    EXPECT_EQ(app.Run(), 1);
    EXPECT_TRUE(windows.CallsTo(sim::Api::CreateFileA).empty()) << "nothing reached the driver";
}

}  // namespace
