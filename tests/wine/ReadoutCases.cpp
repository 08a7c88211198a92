// The card information readout: what the main dialog shows of the card from
// the moment it appears, and the three queries behind it.
#include <vector>

#include "CardRequests.h"
#include "CardTrace.h"
#include "MessageBoxCheck.h"
#include "ProgramRun.h"
#include "ScenarioCards.h"
#include "Suites.h"
#include "WindowQueries.h"
#include "res/resource.h"

namespace {

constexpr char kFirmwareQueryRefused[] = "DeviceIoControl error.. Read Firm Ver";

void CheckShown(Case& result, HWND dialog, const ScenarioCard& card) {
    result.ExpectText("adapter name", windows::Text(GetDlgItem(dialog, IDC_ADAPTER_NAME)),
                      card.adapterName);
    result.ExpectText("current firmware", windows::Text(GetDlgItem(dialog, IDC_CURRENT_FIRMWARE)),
                      card.firmware);
    result.ExpectText("update firmware", windows::Text(GetDlgItem(dialog, IDC_UPDATE_FIRMWARE)),
                      kUpdateFirmware);
}

}  // namespace

void RunReadoutCases(Report& report, const std::string& program, DriverPath path,
                     const ScenarioCard& card) {
    const std::string prefix = std::string("readout, ") + DriverPathName(path) + ": ";
    Case shown(prefix + "the dialog shows \"" + card.adapterName + "\", " + card.firmware +
               " and 0.83 as it appears");
    Case queries(prefix + "the card received " + BindsInWords(card) +
                 "the three queries with 8200 bytes in and out, then nothing until &Close and "
                 "exit 0");
    CardTrace trace;
    trace.Mark();
    ProgramRun run(program);
    if (run.StartToMainDialog(shown)) {
        CheckShown(shown, run.mainDialog(), card);
        windows::PressButton(run.mainDialog(), IDC_CLOSE);
        run.ExpectExit(queries, 0);
        std::vector<ExpectedRequest> expected;
        AppendBinds(expected, card);
        AppendReadout(expected);
        CheckRequests(queries, trace, path, expected);
    } else {
        queries.Expect(false, "not reached");
    }
    report.Add(shown);
    report.Add(queries);
}

void RunFirmwareQueryRefusedCases(Report& report, const std::string& program) {
    Case result(
        "readout with the firmware query refused: \"DeviceIoControl error.. Read Firm Ver\" before "
        "the dialog, then the dialog with 0.00; &Close ends with 0");
    CardTrace trace;
    trace.Mark();
    ProgramRun run(program);
    if (run.Start(result)) {
        const std::string what = "the firmware query's box";
        HWND box = boxes::Expect(result, run, what,
                                 {kFirmwareQueryRefused, boxes::kExclamation, boxes::Buttons::Ok});
        if (box != nullptr) {
            result.Expect(windows::VisibleDialog(run.process().id(), kMainCaption) == nullptr,
                          "the main dialog is on screen with " + what);
        }
        HWND dialog = box != nullptr && boxes::Answer(result, box, IDOK, what)
                          ? run.WaitForDialog(result, kMainCaption, "the main dialog")
                          : nullptr;
        if (dialog != nullptr) {
            CheckShown(result, dialog, kFirmwareRefusedCard);
            windows::PressButton(dialog, IDC_CLOSE);
            run.ExpectExit(result, 0);
            std::vector<ExpectedRequest> expected;
            AppendReadout(expected, true);
            CheckRequests(result, trace, DriverPath::Windows2000, expected);
        }
    }
    report.Add(result);
}
