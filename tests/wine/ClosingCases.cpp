// Every way of closing the main dialog ends the program with exit code 0.
#include "CloseActions.h"
#include "ProgramRun.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "res/resource.h"

namespace {

enum class ClosingWay { CloseButton, Escape, Enter, CaptionClose };

struct ClosingCase {
    const char* name;
    ClosingWay way;
};

constexpr ClosingCase kClosingCases[] = {
    {"main dialog: \"&Close\" ends the program with 0", ClosingWay::CloseButton},
    {"main dialog: Escape ends the program with 0", ClosingWay::Escape},
    {"main dialog: Enter with the focus on an edit ends the program with 0", ClosingWay::Enter},
    {"main dialog: the caption's close button ends the program with 0", ClosingWay::CaptionClose},
};

void Close(Case& result, ProgramRun& run, ClosingWay way) {
    HWND dialog = run.mainDialog();
    switch (way) {
        case ClosingWay::CloseButton:
            result.Expect(windows::PressButton(dialog, IDC_CLOSE), "cannot press \"&Close\"");
            break;
        case ClosingWay::Escape:
            PressKey(result, run, dialog, VK_ESCAPE);
            break;
        case ClosingWay::Enter: {
            // On a push button Enter would press that button; the dialog
            // closes on Enter only while neither button has the focus.
            HWND edit = GetDlgItem(dialog, IDC_CURRENT_FIRMWARE);
            PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
            if (run.WaitForFocus(result, dialog, edit)) {
                PressKey(result, run, dialog, VK_RETURN);
            }
            break;
        }
        case ClosingWay::CaptionClose:
            result.Expect(PressCaptionClose(dialog), "cannot send SC_CLOSE");
            break;
    }
}

}  // namespace

void RunClosingCases(Report& report, const std::string& program) {
    for (const ClosingCase& closing : kClosingCases) {
        Case result(closing.name);
        ProgramRun run(program);
        if (run.StartToMainDialog(result)) {
            Close(result, run, closing.way);
            result.Expect(windows::WaitUntilGone(run.mainDialog(), timeouts::kClose),
                          "the main dialog stayed open");
            run.ExpectExit(result, 0);
        }
        report.Add(result);
    }
}
