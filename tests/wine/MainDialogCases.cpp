// The main dialog as it shows against a healthy virtual card.
#include <windows.h>

#include <commctrl.h>

#include "CardTrace.h"
#include "DialogTemplates.h"
#include "FontCheck.h"
#include "LayoutCheck.h"
#include "ProgramRun.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "driver/DriverContract.h"
#include "res/resource.h"

namespace {

// The firmware the card of the healthy scenarios (tests/scenarios/*-healthy.scn)
// runs: the model's default card (kDefaultAdapterName).
constexpr char kCurrentFirmware[] = "0.75";

constexpr int kIconGroup = 143;
constexpr int kIconSize = 32;
constexpr int kAboutCommand = 0x0010;
constexpr char kAboutEntry[] = "&About windown...";
constexpr int kProgressUpper = 180;
// The template's FONT statement (src/res).
constexpr char kDialogFace[] = "MS Sans Serif";
constexpr int kDialogPoints = 8;

const char* PathName(DriverPath path) {
    return path == DriverPath::Windows2000 ? "Windows 2000 path" : "NT 4.0 path";
}

void CheckState(Case& result, ProgramRun& run) {
    HWND dialog = run.mainDialog();
    RECT workArea{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    CheckCentred(result, "main dialog", dialog, workArea);

    result.ExpectText("adapter name", windows::Text(GetDlgItem(dialog, IDC_ADAPTER_NAME)),
                      kDefaultAdapterName);
    result.ExpectText("current firmware", windows::Text(GetDlgItem(dialog, IDC_CURRENT_FIRMWARE)),
                      kCurrentFirmware);
    result.ExpectText("update firmware", windows::Text(GetDlgItem(dialog, IDC_UPDATE_FIRMWARE)),
                      kUpdateFirmware);

    HWND progress = GetDlgItem(dialog, IDC_PROGRESS);
    result.ExpectNumber("progress lower bound", SendMessageA(progress, PBM_GETRANGE, TRUE, 0), 0);
    result.ExpectNumber("progress upper bound", SendMessageA(progress, PBM_GETRANGE, FALSE, 0),
                        kProgressUpper);
    result.ExpectNumber("progress position", SendMessageA(progress, PBM_GETPOS, 0, 0), 0);

    result.Expect(run.Focus(result, dialog) == GetDlgItem(dialog, IDC_UPDATE),
                  "the focus is not on \"&Update\"");
}

void CheckMenuAndIcons(Case& result, ProgramRun& run) {
    HWND dialog = run.mainDialog();
    Probe& probe = run.probe();
    probe::Answer last{};
    if (result.Expect(probe.Ask(dialog, probe::Op::SystemMenuItem, {1}, last) && last.ok,
                      std::string("no last system-menu item: ") + probe.error())) {
        result.ExpectNumber("last system-menu item's type", last.values[1], MFT_STRING);
        result.ExpectNumber("last system-menu item's command", last.values[2], kAboutCommand);
        result.ExpectText("last system-menu item's text", last.text, kAboutEntry);
    }
    probe::Answer beforeLast{};
    if (result.Expect(
            probe.Ask(dialog, probe::Op::SystemMenuItem, {2}, beforeLast) && beforeLast.ok,
            std::string("no system-menu item before the last: ") + probe.error())) {
        result.Expect((beforeLast.values[1] & MFT_SEPARATOR) != 0,
                      "the item before the About entry is not a separator");
    }

    probe::Answer icons{};
    if (result.Expect(probe.Ask(dialog, probe::Op::WindowIcons, {kIconGroup}, icons),
                      std::string("icons: ") + probe.error())) {
        result.Expect(icons.values[0] != 0, "no big window icon");
        result.Expect(icons.values[1] != 0, "no small window icon");
        result.Expect(icons.values[2] != 0, "the big window icon is not icon group 143");
        result.Expect(icons.values[3] != 0, "the small window icon is not icon group 143");
        result.ExpectNumber("icon width", icons.values[4], kIconSize);
        result.ExpectNumber("icon height", icons.values[5], kIconSize);
    }
}

// Windows 2000: the enumerate request to the control device comes first,
// and everything after it goes to the adapter device it named. NT 4.0: the
// only device used is the fixed one.
void CheckRequests(Case& result, const CardTrace& trace, DriverPath path) {
    const std::vector<TracedRequest> requests = trace.SinceMark();
    if (!result.Expect(trace.readable(), "the card's trace cannot be read") ||
        !result.Expect(!requests.empty(), "the card received no request")) {
        return;
    }
    std::size_t first = 0;
    const char* device = "nt";
    if (path == DriverPath::Windows2000) {
        const TracedRequest& enumerate = requests[0];
        result.ExpectText("first request's device", enumerate.device, "w2k-control");
        result.ExpectNumber("first request's I/O control code", enumerate.ioControlCode,
                            driver::IOCTL_ENUM_ADAPTERS);
        result.ExpectNumber("enumerate input size", enumerate.inSize, driver::kEnumReplySize);
        result.ExpectNumber("enumerate output size", enumerate.outSize, driver::kEnumReplySize);
        first = 1;
        device = "w2k-adapter";
    }
    for (std::size_t i = first; i < requests.size(); ++i) {
        result.Expect(
            requests[i].device == device,
            "request \"" + requests[i].line + "\" did not go to the " + device + " device");
    }
}

}  // namespace

void RunMainDialogCases(Report& report, const std::string& program, DriverPath path) {
    const std::string prefix = std::string("main dialog, ") + PathName(path) + ": ";
    CardTrace trace;
    trace.Mark();

    ProgramRun run(program);
    Case layout(prefix + "layout of template 102");
    Case state(prefix + "centred, card readout, empty progress 0..180, focus on &Update");
    Case fonts(prefix + "labels fit their places in MS Sans Serif 8 pt; Marlett, the caption font");
    Case menu(prefix + "system menu ends with the About entry, icons of group 143");
    Case requests(prefix + "requests the card received, read after &Close and exit 0");
    if (run.StartToMainDialog(layout)) {
        CheckLayout(layout, run.probe(), run.mainDialog(), templates::kMainDialog, true);
        CheckState(state, run);
        CheckLabelsFit(fonts, run.probe(), run.mainDialog(), templates::kMainDialog, kDialogFace,
                       kDialogPoints);
        CheckCaptionFonts(fonts);
        CheckMenuAndIcons(menu, run);
        windows::PressButton(run.mainDialog(), IDC_CLOSE);
        run.ExpectExit(requests, 0);
        CheckRequests(requests, trace, path);
    } else {
        state.Expect(false, "not reached");
        fonts.Expect(false, "not reached");
        menu.Expect(false, "not reached");
        requests.Expect(false, "not reached");
    }
    report.Add(layout);
    report.Add(state);
    report.Add(fonts);
    report.Add(menu);
    report.Add(requests);
}
