// The update command driven through the real dialogs: "&Update", the gates,
// the Warning dialog, the download and its result, with what the card
// received and what its flash holds afterwards.
#include <windows.h>

#include <commctrl.h>

#include <vector>

#include "CardRequests.h"
#include "CardTrace.h"
#include "DialogTemplates.h"
#include "ExpectedFlash.h"
#include "FlashFile.h"
#include "LayoutCheck.h"
#include "MessageBoxCheck.h"
#include "ProgramRun.h"
#include "ReadoutOnlyCase.h"
#include "ScenarioCards.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "driver/DriverContract.h"
#include "res/resource.h"

#ifndef STAFWUPD_SUPPORT_SITE
#error "the build's support site is needed for the driver message"
#endif

namespace {

constexpr char kNotCompleted[] =
    "Download is not completed.  Press Update button again to complete.....";
// The drivers and firmware of win2k-driver-361.scn and win2k-firmware-083.scn.
constexpr char kDriverTooOld[] =
    "Your card is currently using the Driver version of 3.61.\n\n"
    "This program is only available for 3.62 or more than.\n\n"
    " After update Driver in " STAFWUPD_SUPPORT_SITE ", retry please.";
constexpr char kConfirmation[] =
    "Your card is currently using the firmaware version of 0.83.\n\n"
    "Do you REALLY want to update ?      ";

// The check of chunk 5 is refused: the bar shows the four chunks before it.
constexpr int kRefusedChunk = 5;
constexpr int kProgressBeforeRefusedChunk = 40;

// The program is ended once the card has taken this many chunks' checks,
// half of the image's.
constexpr int kChunksBeforeCrash = 9;

LRESULT ProgressOf(HWND dialog) {
    return SendMessageA(GetDlgItem(dialog, IDC_PROGRESS), PBM_GETPOS, 0, 0);
}

// An ended dialog is destroyed, or at least hidden.
bool WaitUntilClosed(HWND dialog) {
    const DWORD start = GetTickCount();
    while (IsWindow(dialog) && IsWindowVisible(dialog)) {
        if (GetTickCount() - start >= timeouts::kClose) {
            return false;
        }
        Sleep(windows::kPollMs);
    }
    return true;
}

// Presses "&Update" and waits for the Warning dialog.
HWND PressUpdateToWarning(Case& result, ProgramRun& run) {
    result.Expect(windows::PressButton(run.mainDialog(), IDC_UPDATE), "cannot press \"&Update\"");
    return run.WaitForDialog(result, kWarningCaption, "the Warning dialog");
}

// Template 157, centred over the main dialog, which owns it and is disabled
// meanwhile.
void CheckWarning(Case& result, ProgramRun& run, HWND warning) {
    HWND main = run.mainDialog();
    CheckLayout(result, run.probe(), warning, templates::kWarningDialog, true);
    RECT mainRect{};
    GetWindowRect(main, &mainRect);
    CheckCentred(result, "Warning dialog", warning, mainRect);
    result.Expect(GetWindow(warning, GW_OWNER) == main,
                  "the Warning dialog is not owned by the main dialog");
    result.Expect(!IsWindowEnabled(main),
                  "the main dialog is enabled while the Warning dialog is open");
}

// "Continue" in the Warning dialog; answers the box the update ends with.
HWND ContinueToBox(Case& result, ProgramRun& run, HWND warning, const boxes::Expected& box,
                   const std::string& what) {
    result.Expect(windows::PressButton(warning, IDOK), "cannot press \"Continue\"");
    HWND shown = boxes::Expect(result, run, what, box, timeouts::kDownload);
    if (shown != nullptr) {
        result.Expect(!IsWindow(warning) || !IsWindowVisible(warning),
                      "the Warning dialog is still on screen with " + what);
    }
    return shown;
}

// One press that runs the whole update to "Download is succeeded.", with
// the bar back at 0, and the end of the program with 0.
void UpdateToSuccess(Case& result, ProgramRun& run, bool checkWarning) {
    HWND warning = PressUpdateToWarning(result, run);
    if (warning == nullptr) {
        return;
    }
    if (checkWarning) {
        CheckWarning(result, run, warning);
    }
    const std::string what = "the result box";
    HWND box = ContinueToBox(result, run, warning,
                             {kSucceeded, boxes::kExclamation, boxes::Buttons::Ok}, what);
    if (box == nullptr) {
        return;
    }
    result.ExpectNumber("progress with " + what, ProgressOf(run.mainDialog()), 0);
    if (boxes::Answer(result, box, IDOK, what)) {
        run.ExpectExit(result, 0);
    }
}

int CountOf(const std::vector<TracedRequest>& requests, std::uint32_t oid) {
    int count = 0;
    for (const TracedRequest& request : requests) {
        count += request.oid == oid && request.ok ? 1 : 0;
    }
    return count;
}

// Waits until the card has answered `checks` download checks since the
// trace's mark.
bool WaitForChecks(const CardTrace& trace, int checks) {
    const DWORD start = GetTickCount();
    while (CountOf(trace.SinceMark(), driver::OID_DOWNLOAD_CHECK) < checks) {
        if (GetTickCount() - start >= timeouts::kShow) {
            return false;
        }
        Sleep(5);
    }
    return true;
}

void CheckFlash(Case& result, std::uint32_t pdaSeed) {
    ExpectedFlash(pdaSeed).Check(result, ReadFlashFile());
}

// The card runs what it was given: a new start reads 0.83 from it.
void CheckAppliedFirmware(Case& result, const std::string& program) {
    ProgramRun run(program);
    if (!run.StartToMainDialog(result)) {
        return;
    }
    result.ExpectText("current firmware",
                      windows::Text(GetDlgItem(run.mainDialog(), IDC_CURRENT_FIRMWARE)),
                      kUpdateFirmware);
    windows::PressButton(run.mainDialog(), IDC_CLOSE);
    run.ExpectExit(result, 0);
}

// A gate that stops the command before the Warning dialog: the box it
// shows, its answer and the exit code; the card receives nothing after the
// readout.
struct GateCase {
    const char* name;
    boxes::Expected box;
    int answer;
    DWORD exitCode;
};

void RunGateCase(Report& report, const std::string& program, const GateCase& gate) {
    Case result(gate.name);
    CardTrace trace;
    trace.Mark();
    ProgramRun run(program);
    if (run.StartToMainDialog(result)) {
        result.Expect(windows::PressButton(run.mainDialog(), IDC_UPDATE),
                      "cannot press \"&Update\"");
        const std::string what = "the gate's box";
        HWND box = boxes::Expect(result, run, what, gate.box);
        if (box != nullptr) {
            result.Expect(windows::VisibleDialog(run.process().id(), kWarningCaption) == nullptr,
                          "the Warning dialog is on screen with " + what);
            if (boxes::Answer(result, box, gate.answer, what)) {
                run.ExpectExit(result, gate.exitCode);
            }
        }
        std::vector<ExpectedRequest> expected;
        AppendReadout(expected);
        CheckRequests(result, trace, DriverPath::Windows2000, expected);
    }
    report.Add(result);
}

}  // namespace

void RunWholeUpdateCases(Report& report, const std::string& program, DriverPath path,
                         const ScenarioCard& card) {
    const std::string prefix = std::string("update, ") + DriverPathName(path) + ": ";
    Case dialogs(prefix +
                 "&Update, the Warning dialog as template 157, Continue, \"Download is "
                 "succeeded.\" with the bar at 0, exit 0");
    Case requests(prefix + "the card received " + BindsInWords(card) +
                  "the readout, the PDA query, initial, 18 chunks, the stamp, end and apply at "
                  "their sizes");
    Case flash(prefix +
               "the card's flash holds the image with this card's production records, the file "
               "name and the stamp");
    Case applied(prefix + "a second start shows the applied firmware 0.83");

    CardTrace trace;
    trace.Mark();
    {
        ProgramRun run(program);
        if (run.StartToMainDialog(dialogs)) {
            UpdateToSuccess(dialogs, run, true);
        }
    }
    std::vector<ExpectedRequest> expected;
    AppendBinds(expected, card);
    AppendReadout(expected);
    AppendUpdate(expected, kImageChunks, true);
    CheckRequests(requests, trace, path, expected);
    CheckFlash(flash, card.pdaSeed);
    CheckAppliedFirmware(applied, program);

    report.Add(dialogs);
    report.Add(requests);
    report.Add(flash);
    report.Add(applied);
}

void RunWarningCancelledCases(Report& report, const std::string& program) {
    Case result(
        "update: Cancel in the Warning dialog, a second press shows a new one, Cancel again, then "
        "&Close ends with 0 and nothing was sent after the readout");
    RunReadoutOnlyCase(result, program, [&](ProgramRun& run, HWND main) {
        for (int press = 1; press <= 2; ++press) {
            const std::string which = "Warning dialog " + std::to_string(press);
            HWND warning = PressUpdateToWarning(result, run);
            if (warning == nullptr) {
                break;
            }
            result.Expect(windows::PressButton(warning, IDCANCEL), "cannot press \"Cancel\"");
            if (!result.Expect(WaitUntilClosed(warning), which + " stayed open")) {
                break;
            }
            // A box or another dialog would come within this time.
            Sleep(500);
            result.Expect(windows::VisibleDialog(run.process().id(), kBoxCaption) == nullptr,
                          "a box came after " + which +
                              " was cancelled: " + windows::DescribeDialogs(run.process().id()));
            result.Expect(IsWindowVisible(main) && IsWindowEnabled(main),
                          "the main dialog is not back after " + which);
            result.ExpectNumber("progress after " + which, ProgressOf(main), 0);
        }
    });
    report.Add(result);
}

void RunRefusedCheckCases(Report& report, const std::string& program, DriverPath path,
                          const ScenarioCard& card) {
    const std::string prefix =
        std::string("update with the check of chunk 5 refused, ") + DriverPathName(path) + ": ";
    Case stopped(prefix +
                 "\"Download is not completed.  ...\" with the error icon, the bar stays at 40, "
                 "the dialog stays open");
    Case completed(prefix + "a second press completes the update, exit 0");
    Case requests(prefix + "the card received " + BindsInWords(card) +
                  "5 chunks and nothing after the refused check, then the whole update");
    Case flash(prefix + "the card's flash holds the plugged image");

    CardTrace trace;
    trace.Mark();
    {
        ProgramRun run(program);
        if (run.StartToMainDialog(stopped)) {
            HWND main = run.mainDialog();
            HWND warning = PressUpdateToWarning(stopped, run);
            const std::string what = "the failure box";
            HWND box =
                warning == nullptr
                    ? nullptr
                    : ContinueToBox(stopped, run, warning,
                                    {kNotCompleted, boxes::kError, boxes::Buttons::Ok}, what);
            if (box != nullptr) {
                stopped.ExpectNumber("progress with " + what, ProgressOf(main),
                                     kProgressBeforeRefusedChunk);
                if (boxes::Answer(stopped, box, IDOK, what)) {
                    // A further box or the end of the program would come now.
                    Sleep(500);
                    DWORD code = 0;
                    stopped.Expect(!run.process().WaitForExit(0, code),
                                   "the program ended with " + std::to_string(code));
                    stopped.Expect(
                        windows::VisibleDialog(run.process().id(), kBoxCaption) == nullptr,
                        "another box came: " + windows::DescribeDialogs(run.process().id()));
                    stopped.Expect(IsWindowVisible(main) && IsWindowEnabled(main),
                                   "the main dialog is not back after " + what);
                    stopped.ExpectNumber("progress after " + what, ProgressOf(main),
                                         kProgressBeforeRefusedChunk);
                }
            }
            DWORD code = 0;
            if (!run.process().WaitForExit(0, code)) {
                UpdateToSuccess(completed, run, false);
            } else {
                completed.Expect(false,
                                 "not reached: the program ended with " + std::to_string(code));
            }
        } else {
            completed.Expect(false, "not reached");
        }
    }
    std::vector<ExpectedRequest> expected;
    AppendBinds(expected, card);
    AppendReadout(expected);
    AppendUpdate(expected, kRefusedChunk, false);
    AppendUpdate(expected, kImageChunks, true);
    CheckRequests(requests, trace, path, expected);
    CheckFlash(flash, card.pdaSeed);

    report.Add(stopped);
    report.Add(completed);
    report.Add(requests);
    report.Add(flash);
}

void RunDriverGateCases(Report& report, const std::string& program) {
    RunGateCase(report, program,
                {"update with driver 3.61: the driver message, OK ends the program with 1, "
                 "nothing sent after the readout",
                 {kDriverTooOld, boxes::kExclamation, boxes::Buttons::Ok},
                 IDOK,
                 1});
}

void RunConfirmationNoCases(Report& report, const std::string& program) {
    RunGateCase(report, program,
                {"update with firmware 0.83: the Yes/No question, No ends the program with 0, "
                 "nothing sent after the readout",
                 {kConfirmation, boxes::kQuestion, boxes::Buttons::YesNo},
                 IDNO,
                 0});
}

void RunCrashMidDownloadCases(Report& report, const std::string& program) {
    const std::string prefix = "update ended by a crash mid-download: ";
    Case cut(prefix +
             "the program killed after the card took 9 of the 18 chunks; no end or apply request");
    Case old(prefix + "the next start shows the firmware the card ran before, 0.75");
    Case completed(prefix + "an update then completes: \"Download is succeeded.\", exit 0");
    Case requests(prefix + "the card received the readout and the whole update again");
    Case flash(prefix + "the card's flash holds the plugged image, byte for byte");
    Case applied(prefix + "a start after it shows the applied firmware 0.83");

    CardTrace trace;
    trace.Mark();
    {
        ProgramRun run(program);
        if (run.StartToMainDialog(cut)) {
            HWND warning = PressUpdateToWarning(cut, run);
            if (warning != nullptr &&
                cut.Expect(windows::PressButton(warning, IDOK), "cannot press \"Continue\"") &&
                cut.Expect(WaitForChecks(trace, kChunksBeforeCrash),
                           "the card never took chunk " + std::to_string(kChunksBeforeCrash))) {
                cut.Expect(run.process().Kill(), "the program had ended before it was killed");
            }
        }
    }
    const std::vector<TracedRequest> before = trace.SinceMark();
    cut.Expect(CountOf(before, driver::OID_DOWNLOAD_CHECK) < kImageChunks,
               "the card took every chunk before the program was killed");
    cut.ExpectNumber("end requests before the kill", CountOf(before, driver::OID_DOWNLOAD_END), 0);
    cut.ExpectNumber("apply requests before the kill", CountOf(before, driver::OID_APPLY_FIRMWARE),
                     0);

    trace.Mark();
    {
        ProgramRun run(program);
        if (run.StartToMainDialog(old)) {
            old.ExpectText("current firmware",
                           windows::Text(GetDlgItem(run.mainDialog(), IDC_CURRENT_FIRMWARE)),
                           kCrashMidDownloadCard.firmware);
            UpdateToSuccess(completed, run, false);
        } else {
            completed.Expect(false, "not reached");
        }
    }
    std::vector<ExpectedRequest> expected;
    AppendReadout(expected);
    AppendUpdate(expected, kImageChunks, true);
    CheckRequests(requests, trace, DriverPath::Windows2000, expected);
    CheckFlash(flash, kCrashMidDownloadCard.pdaSeed);
    CheckAppliedFirmware(applied, program);

    report.Add(cut);
    report.Add(old);
    report.Add(completed);
    report.Add(requests);
    report.Add(flash);
    report.Add(applied);
}
