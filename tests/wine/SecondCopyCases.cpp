// One copy at a time: a copy started while another shows its main dialog
// shows its box, sends the card nothing and ends with 1; the first goes on.
// A copy started while the card report reads the card names the report.
#include <cstring>

#include "CardTrace.h"
#include "MessageBoxCheck.h"
#include "ProgramRun.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "res/StaFwRptResource.h"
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

// Waits, looking every few milliseconds, until the second copy shows its
// box; answers whether the first copy's main dialog was on screen when the
// box was first seen. Only the window's style is looked at: a text asked of
// the first copy would wait until its initialisation is over, when the
// dialog shows whatever the second copy did.
bool MainShownWhenBoxCame(Case& result, DWORD second, HWND firstMain) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeouts::kShow) {
        if (windows::VisibleDialog(second, kBoxCaption) != nullptr) {
            return IsWindowVisible(firstMain) != FALSE;
        }
        Sleep(5);
    }
    return result.Expect(false, "the second copy showed no box");
}

constexpr char kReportReadsTheCard[] =
    "StaFwRpt.exe is reading the card: nothing was sent to it. Start this program again once the "
    "report shows the card.";
constexpr char kAnotherReportReads[] =
    "Another copy of StaFwRpt.exe is reading the card: nothing was asked of the card. Start this "
    "report again once that copy shows the card.";
// The report's requests: the 2000 enumerate and the four queries.
constexpr std::size_t kReportRequests = 5;

// Starts the report and waits until the card has its first request: from
// then on until its dialog shows, the report holds the card.
bool StartReportReading(Case& result, ProgramRun& report, const CardTrace& trace) {
    if (!report.Start(result)) {
        return false;
    }
    const DWORD start = GetTickCount();
    while (trace.SinceMark().empty()) {
        if (GetTickCount() - start >= timeouts::kShow) {
            return result.Expect(false, "the report sent the card nothing");
        }
        Sleep(5);
    }
    return true;
}

// The report's dialog closed, and its exit code 0.
void CloseReport(Case& result, ProgramRun& report) {
    HWND dialog = report.WaitForDialog(result, kReportCaption, "the report's dialog");
    if (dialog != nullptr) {
        windows::PressButton(dialog, IDC_REPORT_CLOSE);
        report.ExpectExit(result, 0);
    }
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
                // The caption the window was created with, without a
                // message: the first copy takes none while it initialises,
                // and a text asked of it would come only once its dialog
                // shows.
                char caption[sizeof kMainCaption + 1] = {};
                GetWindowTextA(dialog, caption, sizeof caption);
                if (!IsWindowVisible(dialog) && std::strcmp(caption, kMainCaption) == 0) {
                    hidden = dialog;
                }
            }
            Sleep(10);
        }
        if (result.Expect(hidden != nullptr, "no hidden main dialog of the first copy")) {
            ProgramRun second(program);
            if (second.Start(result)) {
                const std::string what = "the second copy's box";
                result.Expect(
                    MainShownWhenBoxCame(result, second.process().id(), hidden),
                    "the second copy's box came while the first's main dialog was hidden");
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

// On a slow card the report holds the card for seconds while it reads it:
// an updater started then names the report in its box, and a second report
// says another copy reads the card; neither sends the card anything.
void RunReportHoldsTheCardCases(Report& report, const std::string& program) {
    Case updater(
        "the updater started while the card report reads the card: its box names the report, "
        "it ends with 1 after OK and sends the card nothing");
    Case second(
        "a second card report started while the first reads the card: its verdict says another "
        "copy reads it, and it asks the card nothing");
    for (Case* result : {&updater, &second}) {
        CardTrace trace;
        trace.Mark();
        ProgramRun first(Beside(program, "StaFwRpt.exe"));
        if (!StartReportReading(*result, first, trace)) {
            continue;
        }
        if (result == &updater) {
            ProgramRun copy(program);
            if (copy.Start(updater)) {
                const std::string what = "the updater's box";
                HWND box =
                    boxes::Expect(updater, copy, what,
                                  {kReportReadsTheCard, boxes::kExclamation, boxes::Buttons::Ok});
                if (box != nullptr && boxes::Answer(updater, box, IDOK, what)) {
                    copy.ExpectExit(updater, 1);
                }
            }
        } else {
            ProgramRun copy(Beside(program, "StaFwRpt.exe"));
            if (copy.Start(second)) {
                HWND dialog =
                    copy.WaitForDialog(second, kReportCaption, "the second report's dialog");
                if (dialog != nullptr) {
                    const std::string verdict = windows::Text(GetDlgItem(dialog, IDC_VERDICT));
                    second.ExpectText("the second report's verdict's first line",
                                      verdict.substr(0, verdict.find("\r\n")), kAnotherReportReads);
                    CloseReport(second, copy);
                }
            }
        }
        CloseReport(*result, first);
        result->ExpectNumber("requests the card received",
                             static_cast<std::int64_t>(trace.SinceMark().size()),
                             static_cast<std::int64_t>(kReportRequests));
    }
    report.Add(updater);
    report.Add(second);
}
