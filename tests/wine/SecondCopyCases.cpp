// One copy at a time: a copy started while another shows its main dialog
// shows its box, sends the card nothing and ends with 1; the first goes on.
#include "CardTrace.h"
#include "MessageBoxCheck.h"
#include "ProgramRun.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "res/resource.h"

namespace {

constexpr char kAnotherCopyRuns[] =
    "Another copy of this program is already running. Use that one, or close it first.";

// The main dialogs of a process that are on screen.
int VisibleMainDialogs(DWORD process) {
    int count = 0;
    for (HWND dialog : windows::Dialogs(process)) {
        if (IsWindowVisible(dialog) && windows::Text(dialog) == kMainCaption) {
            ++count;
        }
    }
    return count;
}

}  // namespace

void RunSecondCopyCases(Report& report, const std::string& program) {
    Case result(
        "second copy: while the first shows its main dialog, a second shows \"Another copy ...\" "
        "and ends with 1 after OK; the card's trace is unchanged, one main dialog remains");
    ProgramRun first(program);
    if (first.StartToMainDialog(result)) {
        CardTrace trace;
        trace.Mark();
        {
            ProgramRun second(program);
            if (second.Start(result)) {
                const std::string what = "the second copy's box";
                HWND box =
                    boxes::Expect(result, second, what,
                                  {kAnotherCopyRuns, boxes::kExclamation, boxes::Buttons::Ok});
                if (box != nullptr) {
                    result.ExpectNumber("main dialogs of the second copy with its box",
                                        VisibleMainDialogs(second.process().id()), 0);
                    if (boxes::Answer(result, box, IDOK, what)) {
                        second.ExpectExit(result, 1);
                    }
                }
            }
        }
        const std::vector<TracedRequest> sent = trace.SinceMark();
        result.Expect(trace.readable(), "the card's trace cannot be read");
        result.Expect(sent.empty(), "the card received " + std::to_string(sent.size()) +
                                        " requests after the first copy's readout, the first: " +
                                        (sent.empty() ? "" : sent.front().line));
        HWND main = first.mainDialog();
        result.ExpectNumber("main dialogs of the first copy",
                            VisibleMainDialogs(first.process().id()), 1);
        result.Expect(IsWindowVisible(main) && IsWindowEnabled(main),
                      "the first copy's main dialog is not usable");
        result.Expect(windows::PressButton(main, IDC_CLOSE), "cannot press \"&Close\"");
        first.ExpectExit(result, 0);
    }
    report.Add(result);
}

// The first copy's main dialog exists, still hidden, while it initialises
// on a slow card: a second copy started then waits for it to show, so that
// its box comes after the dialog and stays in front of it.
void RunSecondCopyWaitCases(Report& report, const std::string& program) {
    Case result(
        "second copy, the first still initialising on a slow card: its box comes only once "
        "the first's main dialog is on screen, and is the foreground window");
    ProgramRun first(program);
    if (first.Start(result)) {
        HWND hidden = nullptr;
        const DWORD start = GetTickCount();
        while (hidden == nullptr && GetTickCount() - start < timeouts::kShow) {
            for (HWND dialog : windows::Dialogs(first.process().id())) {
                if (!IsWindowVisible(dialog) && windows::Text(dialog) == kMainCaption) {
                    hidden = dialog;
                }
            }
            Sleep(10);
        }
        if (result.Expect(hidden != nullptr, "no hidden main dialog of the first copy")) {
            ProgramRun second(program);
            if (second.Start(result)) {
                const std::string what = "the second copy's box";
                HWND box =
                    boxes::Expect(result, second, what,
                                  {kAnotherCopyRuns, boxes::kExclamation, boxes::Buttons::Ok});
                if (box != nullptr) {
                    result.ExpectNumber("visible main dialogs of the first copy at the box",
                                        VisibleMainDialogs(first.process().id()), 1);
                    result.Expect(GetForegroundWindow() == box,
                                  "the box is not the foreground window");
                    if (boxes::Answer(result, box, IDOK, what)) {
                        second.ExpectExit(result, 1);
                    }
                }
            }
        }
        HWND main = first.WaitForDialog(result, kMainCaption, "the first copy's main dialog");
        if (main != nullptr) {
            windows::PressButton(main, IDC_CLOSE);
            first.ExpectExit(result, 0);
        }
    }
    report.Add(result);
}
