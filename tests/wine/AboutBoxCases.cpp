// The About box: opened from the system menu, closed in each way, and the
// main dialog as it was before.
#include <windows.h>

#include <commctrl.h>

#include "CloseActions.h"
#include "DialogTemplates.h"
#include "LayoutCheck.h"
#include "ProgramRun.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "res/resource.h"

namespace {

constexpr WPARAM kAboutCommand = 0x0010;

enum class AboutWay { Escape, Enter, CloseButton };

struct AboutCase {
    const char* name;
    AboutWay way;
};

constexpr AboutCase kAboutCases[] = {
    {"About box: opens with \"2.01\" as template 100, closes by Escape", AboutWay::Escape},
    {"About box: closes by Enter", AboutWay::Enter},
    {"About box: closes by the caption's close button", AboutWay::CloseButton},
};

struct MainState {
    std::string adapterName;
    std::string currentFirmware;
    std::string updateFirmware;
    LRESULT progress = 0;
};

MainState StateOf(HWND dialog) {
    return {windows::Text(GetDlgItem(dialog, IDC_ADAPTER_NAME)),
            windows::Text(GetDlgItem(dialog, IDC_CURRENT_FIRMWARE)),
            windows::Text(GetDlgItem(dialog, IDC_UPDATE_FIRMWARE)),
            SendMessageA(GetDlgItem(dialog, IDC_PROGRESS), PBM_GETPOS, 0, 0)};
}

bool Close(Case& result, ProgramRun& run, HWND about, AboutWay way) {
    switch (way) {
        case AboutWay::Escape:
            return PressKey(result, run, about, VK_ESCAPE);
        case AboutWay::Enter:
            return PressKey(result, run, about, VK_RETURN);
        case AboutWay::CloseButton:
            return PressCaptionClose(about);
    }
    return false;
}

void RunCase(Case& result, const std::string& program, const AboutCase& about) {
    ProgramRun run(program);
    if (!run.StartToMainDialog(result)) {
        return;
    }
    HWND main = run.mainDialog();
    const MainState before = StateOf(main);
    PostMessageA(main, WM_SYSCOMMAND, kAboutCommand, 0);
    HWND box = run.WaitForDialog(result, kAboutCaption, "the About box");
    if (box == nullptr) {
        return;
    }
    CheckLayout(result, run.probe(), box, templates::kAboutDialog, false);
    RECT mainRect{};
    GetWindowRect(main, &mainRect);
    CheckCentred(result, "About box", box, mainRect);
    result.Expect(!IsWindowEnabled(main), "the main dialog is enabled while the About box is open");

    Close(result, run, box, about.way);
    if (result.Expect(windows::WaitUntilGone(box, timeouts::kClose), "the About box stayed open")) {
        result.Expect(IsWindowVisible(main) && IsWindowEnabled(main),
                      "the main dialog is not back after the About box");
        const MainState after = StateOf(main);
        result.ExpectText("adapter name after the About box", after.adapterName,
                          before.adapterName);
        result.ExpectText("current firmware after the About box", after.currentFirmware,
                          before.currentFirmware);
        result.ExpectText("update firmware after the About box", after.updateFirmware,
                          before.updateFirmware);
        result.ExpectNumber("progress after the About box", after.progress, before.progress);
    }
    windows::PressButton(main, IDC_CLOSE);
    run.ExpectExit(result, 0);
}

}  // namespace

void RunAboutBoxCases(Report& report, const std::string& program) {
    for (const AboutCase& about : kAboutCases) {
        Case result(about.name);
        RunCase(result, program, about);
        report.Add(result);
    }
}
