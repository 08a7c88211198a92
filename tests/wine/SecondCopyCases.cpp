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
