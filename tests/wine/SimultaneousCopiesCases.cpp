// Two copies started at the same moment, again and again: whichever loses
// the race for the single-instance mutex shows its box in front, as the
// foreground window, not hidden behind the winner's main dialog; it ends
// with 1 and the card sees only the winner's readout.
#include <string>

#include "CardRequests.h"
#include "CardTrace.h"
#include "MessageBoxCheck.h"
#include "ProgramRun.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "res/resource.h"

namespace {

constexpr char kAnotherCopyRuns[] =
    "Another copy of this program is already running. Use that one, or close it first.";
constexpr int kTrials = 15;
constexpr DWORD kPollMs = 20;
// How long the box may take to become the foreground window once it and the
// winner's main dialog both show, and how long it must stay so.
constexpr DWORD kForegroundWaitMs = 2000;
constexpr DWORD kStaysMs = 300;

std::string Describe(HWND window) {
    if (window == nullptr) {
        return "none";
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return "\"" + windows::Text(window) + "\" of process " + std::to_string(process);
}

// Waits until one of the two shows a box; answers its index, or -1.
int WaitForTheLoser(ProgramRun* copies[2]) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeouts::kShow) {
        for (int i = 0; i < 2; ++i) {
            if (windows::VisibleDialog(copies[i]->process().id(), kBoxCaption) != nullptr) {
                return i;
            }
        }
        Sleep(kPollMs);
    }
    return -1;
}

bool BecomesForeground(HWND window) {
    const DWORD start = GetTickCount();
    while (GetForegroundWindow() != window) {
        if (GetTickCount() - start >= kForegroundWaitMs) {
            return false;
        }
        Sleep(kPollMs);
    }
    Sleep(kStaysMs);
    return GetForegroundWindow() == window;
}

// One start of two copies; false when it could not be carried to its end
// (the findings say why). `foreground` tells whether the losing copy's box
// was the foreground window.
bool RunTrial(Case& result, const std::string& program, int trial, bool& foreground) {
    const std::string name = "trial " + std::to_string(trial) + ": ";
    CardTrace trace;
    trace.Mark();
    ProgramRun first(program);
    ProgramRun second(program);
    ProgramRun* copies[2] = {&first, &second};
    if (!first.Start(result, true) || !second.Start(result, true)) {
        return false;
    }
    first.process().Resume();
    second.process().Resume();

    const int loserIndex = WaitForTheLoser(copies);
    if (!result.Expect(loserIndex >= 0, name + "neither copy showed a box")) {
        return false;
    }
    ProgramRun& loser = *copies[loserIndex];
    ProgramRun& winner = *copies[1 - loserIndex];
    HWND box = boxes::Expect(result, loser, name + "the losing copy's box",
                             {kAnotherCopyRuns, boxes::kExclamation, boxes::Buttons::Ok});
    HWND main = winner.WaitForDialog(result, kMainCaption, name + "the winner's main dialog");
    if (box == nullptr || main == nullptr) {
        return false;
    }
    foreground = BecomesForeground(box);
    result.Expect(foreground, name + "the foreground window is " + Describe(GetForegroundWindow()) +
                                  ", not the losing copy's box");
    if (!boxes::Answer(result, box, IDOK, name + "the losing copy's box")) {
        return false;
    }
    loser.ExpectExit(result, 1);
    result.Expect(windows::PressButton(main, IDC_CLOSE), name + "cannot press \"&Close\"");
    winner.ExpectExit(result, 0);

    // The loser ends before it opens the driver: the winner's readout alone.
    std::vector<ExpectedRequest> expected;
    AppendReadout(expected);
    CheckRequests(result, trace, DriverPath::Windows2000, expected);
    return true;
}

}  // namespace

void RunSimultaneousCopiesCases(Report& report, const std::string& program) {
    Case result("copies started at the same moment, " + std::to_string(kTrials) +
                " times: the losing copy's \"Another copy ...\" box is the foreground window, "
                "it ends with 1 after OK, the card sees the winner's readout only");
    int foregroundTrials = 0;
    for (int trial = 1; trial <= kTrials; ++trial) {
        bool foreground = false;
        const bool carriedOut = RunTrial(result, program, trial, foreground);
        foregroundTrials += foreground ? 1 : 0;
        if (!carriedOut) {
            break;
        }
    }
    result.ExpectNumber("trials whose losing box was the foreground window", foregroundTrials,
                        kTrials);
    report.Add(result);
}
