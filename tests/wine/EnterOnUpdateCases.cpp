// Enter right after start presses the focused "&Update": the Warning dialog
// opens, as it does after a round of Tab; the dialog does not end.
#include "CloseActions.h"
#include "ProgramRun.h"
#include "ReadoutOnlyCase.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "res/resource.h"

void RunEnterOnUpdateCases(Report& report, const std::string& program) {
    Case result(
        "main dialog: Enter right after start presses the focused \"&Update\": the Warning "
        "dialog opens; Cancel, then \"&Close\" ends with 0, nothing sent after the readout");
    RunReadoutOnlyCase(result, program, [&](ProgramRun& run, HWND main) {
        HWND update = GetDlgItem(main, IDC_UPDATE);
        result.Expect(run.Focus(result, main) == update, "\"&Update\" has not the focus at start");
        PressKey(result, run, main, VK_RETURN);
        HWND warning = run.WaitForDialog(result, kWarningCaption, "the Warning dialog");
        if (warning != nullptr) {
            result.Expect(windows::PressButton(warning, IDCANCEL), "cannot press \"Cancel\"");
            result.Expect(
                windows::WaitUntilGone(warning, timeouts::kClose) || !IsWindowVisible(warning),
                "the Warning dialog stayed open");
            DWORD code = 0;
            result.Expect(!run.process().WaitForExit(0, code),
                          "the program ended with " + std::to_string(code));
        }
    });
    report.Add(result);
}
