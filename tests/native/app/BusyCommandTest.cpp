// The update command at a real card's pace, on the simulated clock: between
// every two of its requests the program gives the window system a turn, in
// which messages sent to it are answered and the dialog repainted; the
// user's input and the presses, closes and About that reach it meanwhile do
// nothing, then or after the command.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "UpdateCommandFixture.h"
#include "testbed/ui/Script.h"

// Named apart: the test files of this program are compiled in batches.
namespace busy_command {
namespace {

using app_test::kShownError;
using app_test::kShownOk;
using ui::headless::ActionKind;
using ui::headless::BoxAction;
using ui::headless::HeadlessToolkit;
using ui::headless::MakeAction;

// tests/scenarios/win2k-real-pace.scn, the Wine suite's card: its comment
// gives the update 30.02 s, and the end request, its longest, 2.5 s.
constexpr char kRealPaceScenario[] = "/win2k-real-pace.scn";
constexpr std::uint64_t kUpdateMs = 30020;
constexpr std::uint64_t kLongestRequestMs = 2500;
// The check of chunk 5 refused: the command ends after its box and the main
// dialog's loop takes over.
constexpr char kCheckRefused[] = "fault = OID_DOWNLOAD_CHECK@5 nonzero\n";
constexpr char kDownloadNotCompleted[] =
    "Download is not completed.  Press Update button again to complete.....";
constexpr char kDownloadSucceeded[] = "Download is succeeded.";

class BusyCommand : public app_test::UpdateCommandFixture {
protected:
    void SetUp() override {
        const std::string path = std::string(STAFWUPD_SCENARIOS) + kRealPaceScenario;
        ASSERT_EQ(windows.LoadScenario(path), 0) << path;
        ui.SetClock([this] { return windows.clockMs(); });
    }
    // The requests of press `n`, with the clock when each came back.
    std::vector<std::uint64_t> RequestTimesOfPress(std::size_t n) const {
        std::vector<std::uint64_t> times;
        const auto& calls = windows.calls();
        const std::size_t end = n + 1 < marks.size() ? marks[n + 1].calls : calls.size();
        for (std::size_t i = marks.at(n).calls; i < end; ++i) {
            if (calls[i].api == sim::Api::DeviceIoControl) {
                times.push_back(calls[i].clockMs);
            }
        }
        return times;
    }
    int PdaReads(std::size_t n) const {
        const auto oids = OidsOfPress(n);
        return static_cast<int>(std::count(oids.begin(), oids.end(), driver::OID_GET_PDA));
    }
};

TEST_F(BusyCommand, ATurnFollowsEveryRequestAndNoGapIsLongerThanTheLongestRequest) {
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    ui.AnswerNextBox(BoxAction::Button(ui::kIdOk));
    Press(main);

    EXPECT_EQ(RunProgram(), 0);
    ASSERT_TRUE(endedInside());
    ExpectBoxesOfPress(0, {{kDownloadSucceeded, kShownOk}});
    ASSERT_GT(marks.at(0).calls, 0u);
    const std::uint64_t before = windows.calls()[marks[0].calls - 1].clockMs;

    const std::vector<std::uint64_t> requests = RequestTimesOfPress(0);
    ASSERT_EQ(requests.size(), 1u + 1 + 19 * 3 + 1 + 1) << "PDA, initial, 19 chunks, end, apply";
    EXPECT_EQ(requests.back() - before, kUpdateMs) << "the card's pace on the simulated clock";
    // Every request takes time on this card: a turn with a request's own
    // time came right after it, before the next request.
    std::set<std::uint64_t> turns;
    std::uint64_t previous = before;
    std::uint64_t longestGap = 0;
    for (const auto& turn : ui.retrievals()) {
        turns.insert(turn.clockMs);
        longestGap = std::max(longestGap, turn.clockMs - previous);
        previous = turn.clockMs;
    }
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_TRUE(turns.count(requests[i]) == 1) << "no turn after request " << i + 1;
    }
    EXPECT_LE(longestGap, kLongestRequestMs);
}

TEST_F(BusyCommand, MessagesSentMeanwhileAreAnsweredAndTheDialogRepaints) {
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    ui.AnswerNextBox(BoxAction::Button(ui::kIdOk));
    Press(main);
    ui.WhenServing([](HeadlessToolkit& t, std::size_t turn) {
        const ui::WindowHandle dialog = t.WindowOf(IDD_UPDATE_DIALOG);
        // Another program asks where the bar stands, at every turn.
        t.QueueSent(t.GetDlgItem(dialog, IDC_PROGRESS), {ui::pbm::GetPos, 0, 0});
        if (turn == 10) {
            t.Invalidate(dialog);  // uncovered by another window
        }
    });

    EXPECT_EQ(RunProgram(), 0);

    std::vector<int> answers;
    for (const auto& sent : ui.sent()) {
        if (sent.answer) {
            answers.push_back(static_cast<int>(*sent.answer));
        }
    }
    ASSERT_FALSE(answers.empty());
    // The bar moves on through the download; after the end request it goes
    // to 180 and back to 0 with no request between, so 0 follows 170.
    const auto back =
        std::adjacent_find(answers.begin(), answers.end(), [](int a, int b) { return b < a; });
    ASSERT_NE(back, answers.end()) << "the bar was never set back to 0";
    EXPECT_EQ(*back, 170);
    EXPECT_TRUE(std::all_of(back + 1, answers.end(), [](int a) { return a == 0; }));
    EXPECT_GE(std::set<int>(answers.begin(), answers.end()).size(), 18u)
        << "0 and each chunk's position, 10 to 170";
    const auto painted =
        std::count_if(ui.messages().begin(), ui.messages().end(), [](const auto& record) {
            return record.templateId == IDD_UPDATE_DIALOG && record.message.id == ui::wm::Paint;
        });
    EXPECT_EQ(painted, 1);
}

// What the user may give while the command runs, queued for the main
// dialog: each would start, close or open something once carried out.
struct InputCase {
    const char* name;
    ui::headless::Action input;
};

std::ostream& operator<<(std::ostream& out, const InputCase& c) {
    return out << c.name;
}

const InputCase kInputCases[] = {
    {"a click on &Update", MakeAction(ActionKind::Click, IDC_UPDATE)},
    {"a click on &Close", MakeAction(ActionKind::Click, IDC_CLOSE)},
    {"Escape", MakeAction(ActionKind::Escape)},
    {"Enter", MakeAction(ActionKind::Enter)},
    {"the caption's close button", MakeAction(ActionKind::CloseButton)},
    {"Alt+F4", MakeAction(ActionKind::SysCommand, ui::sc::Close)},
    {"the system menu's About", MakeAction(ActionKind::SystemMenuItem, IDM_ABOUTBOX)},
};

class QueuedInput : public BusyCommand, public ::testing::WithParamInterface<InputCase> {};

// On the failure path the command returns to the main dialog's loop, which
// would carry out what was still queued.
TEST_P(QueuedInput, IsDroppedAndNothingHappensThenOrAfter) {
    ASSERT_EQ(windows.ApplyScenario(kCheckRefused), 0);
    bool mainRunsAfter = false;
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    Press(main).Call([&](HeadlessToolkit&, ui::WindowHandle) { mainRunsAfter = true; });
    const ui::headless::Action input = GetParam().input;
    // Given mid-download, and after the refused check (the press's 17th
    // request: the PDA, the initial request, five chunks), while the
    // command shows its box.
    ui.WhenServing([input](HeadlessToolkit& t, std::size_t turn) {
        if (turn == 8 || turn == 16) {
            t.QueueInput(t.WindowOf(IDD_UPDATE_DIALOG), input);
        }
    });

    EXPECT_EQ(RunProgram(), 0);

    ASSERT_EQ(ui.inputDropped().size(), 2u);
    EXPECT_TRUE(ui.inputCarriedOut().empty());
    EXPECT_TRUE(mainRunsAfter) << "the main dialog ended under the command";
    EXPECT_EQ(Runs(IDD_WARNING).size(), 1u) << "a second update began";
    EXPECT_TRUE(Runs(IDD_ABOUTBOX).empty());
    EXPECT_EQ(PdaReads(0), 1);
    ExpectBoxesOfPress(0, {{kDownloadNotCompleted, kShownError}});
    EXPECT_TRUE(ui.problems().empty()) << ui.problems().front();
}

INSTANTIATE_TEST_SUITE_P(Each, QueuedInput, ::testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::to_string(info.index); });

// What another program may send while the command runs, or a box's loop
// may hand on.
struct SentCase {
    const char* name;
    ui::Message message;
};

std::ostream& operator<<(std::ostream& out, const SentCase& c) {
    return out << c.name;
}

constexpr std::uintptr_t Clicked(int id) {
    return ui::MakeWParam(static_cast<std::uint16_t>(id), ui::bn::Clicked);
}

const SentCase kSentCases[] = {
    {"WM_COMMAND for &Update", {ui::wm::Command, Clicked(IDC_UPDATE), 0}},
    {"WM_COMMAND for &Close", {ui::wm::Command, Clicked(IDC_CLOSE), 0}},
    {"WM_COMMAND IDOK", {ui::wm::Command, Clicked(ui::kIdOk), 0}},
    {"WM_COMMAND IDCANCEL", {ui::wm::Command, Clicked(ui::kIdCancel), 0}},
    {"WM_SYSCOMMAND SC_CLOSE", {ui::wm::SysCommand, ui::sc::Close, 0}},
    {"WM_SYSCOMMAND About", {ui::wm::SysCommand, IDM_ABOUTBOX, 0}},
    {"WM_CLOSE", {ui::wm::Close, 0, 0}},
};

class SentMeanwhile : public BusyCommand, public ::testing::WithParamInterface<SentCase> {};

TEST_P(SentMeanwhile, StartsOrEndsNothing) {
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    ui.AnswerNextBox(BoxAction::Button(ui::kIdOk));
    Press(main);
    const ui::Message message = GetParam().message;
    ui.WhenServing([message](HeadlessToolkit& t, std::size_t turn) {
        if (turn == 8) {
            t.QueueSent(t.WindowOf(IDD_UPDATE_DIALOG), message);
        }
    });

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(endedInside()) << "the update went on to its end";

    ASSERT_EQ(ui.sent().size(), 1u);
    EXPECT_EQ(ui.sent()[0].answer, std::optional<std::intptr_t>(0)) << "served, and ignored";
    EXPECT_EQ(Runs(IDD_WARNING).size(), 1u);
    EXPECT_TRUE(Runs(IDD_ABOUTBOX).empty());
    EXPECT_EQ(PdaReads(0), 1);
    ExpectBoxesOfPress(0, {{kDownloadSucceeded, kShownOk}});
    const ui::WindowHandle mainWindow = MainRun().window;
    EXPECT_TRUE(std::none_of(ui.endDialogCalls().begin(), ui.endDialogCalls().end(),
                             [&](const auto& call) { return call.window == mainWindow; }))
        << "the main dialog was ended";
}

INSTANTIATE_TEST_SUITE_P(Each, SentMeanwhile, ::testing::ValuesIn(kSentCases),
                         [](const auto& info) { return std::to_string(info.index); });

// Once the command has returned, the dialog takes presses again.
TEST_F(BusyCommand, APressAfterTheCommandHasReturnedRunsAgain) {
    ASSERT_EQ(windows.ApplyScenario(kCheckRefused), 0);
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    Press(main).Send({ui::wm::Command, Clicked(IDC_UPDATE), 0});

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(endedInside()) << "the second press completed the update";
    EXPECT_EQ(Runs(IDD_WARNING).size(), 2u);
}

}  // namespace
}  // namespace busy_command
