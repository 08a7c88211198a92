// The card report's round trip, the half inside the prefix: StaFwRpt.exe on
// the card (what it shows, what the card received, its report saved through
// the Save As box), then the updater driven to its end on the same card and
// recorded. tests/wine/report_round_trip.sh sets up the card, replays the
// saved report and compares the records and the flashes.
#include <windows.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "CardFacts.h"
#include "CardTrace.h"
#include "ExpectedCardFlash.h"
#include "FlashFile.h"
#include "ProgramRun.h"
#include "Suites.h"
#include "UpdaterWalk.h"
#include "WindowQueries.h"
#include "res/StaFwRptResource.h"
#include "res/resource.h"
#include "testbed/card/Flash.h"
#include "testbed/card/Pda.h"
#include "testbed/card/Settings.h"

namespace {

// The common box's file name: an edit (edt1) or, in later templates, a
// combo box (cmb13) whose edit takes the text.
constexpr int kFileNameEdit = 0x480;
constexpr int kFileNameCombo = 0x47c;
constexpr char kScenarioKey[] = "System\\CurrentControlSet\\Services\\prt11vc\\Parameters";

// The production data the card delivers, from the scenario the driver took
// (its lines in the service's parameters) and the card model's records.
bool CardPda(std::uint8_t (&pda)[reference::kPdaBytes]) {
    char lines[32768] = {};
    DWORD size = sizeof lines - 2;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, kScenarioKey, "Scenario", RRF_RT_REG_MULTI_SZ, nullptr,
                     lines, &size) != ERROR_SUCCESS) {
        return false;
    }
    std::string text;
    for (const char* line = lines; *line != '\0'; line += std::strlen(line) + 1) {
        text += line;
        text += '\n';
    }
    card::Settings settings;
    if (settings.ApplyScenario(text.c_str(), text.size()) != 0) {
        return false;
    }
    if (settings.pdaLength == 0) {
        card::BuildDefaultPda(pda, settings.pdaSeed);
    } else {
        std::memcpy(pda, settings.pda, sizeof pda);
    }
    return true;
}

// --- The report program ---

struct ReportShown {
    std::string adapter;
    std::string firmware;
    std::string verdict;
    std::string plugTable;
};

bool IsReportQuery(std::uint32_t oid) {
    for (const reference::OidFact& fact : reference::kOids) {
        if (fact.oid == oid) {
            return fact.query && oid != reference::kOids[7].oid;  // not the download check
        }
    }
    return false;
}

// Discovery (the 9x bind, the 2000 enumerate) and each of the four queries
// once; the four only when the card was found.
void CheckReportRequests(Case& result, const CardTrace& trace, bool cardFound) {
    int queries = 0;
    std::vector<std::uint32_t> seen;
    for (const TracedRequest& request : trace.SinceMark()) {
        const bool discovery = request.ioControlCode == reference::kIoctlBindAdapter ||
                               request.ioControlCode == reference::kIoctlEnumAdapters;
        const bool query =
            request.ioControlCode == reference::kIoctlQueryOid && IsReportQuery(request.oid);
        if (!result.Expect(discovery || query, "the card received " + request.line)) {
            continue;
        }
        if (query) {
            ++queries;
            for (std::uint32_t oid : seen) {
                result.Expect(oid != request.oid, "a query sent twice: " + request.line);
            }
            seen.push_back(request.oid);
        }
    }
    result.Expect(trace.readable(), "the card's trace cannot be read");
    result.ExpectNumber("queries", queries, cardFound ? 4 : 0);
}

// The first visible dialog of the process besides the report's own.
HWND WaitForSaveBox(DWORD process) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeouts::kShow) {
        for (HWND dialog : windows::Dialogs(process)) {
            if (IsWindowVisible(dialog) && windows::Text(dialog) != kReportCaption) {
                return dialog;
            }
        }
        Sleep(windows::kPollMs);
    }
    return nullptr;
}

// "&Save report...", the path typed into the box's file name, OK.
void SaveThroughBox(Case& result, ProgramRun& run, HWND report, const std::string& path) {
    DeleteFileA(path.c_str());
    if (!result.Expect(windows::PressButton(report, IDC_SAVE_REPORT),
                       "cannot press \"&Save report...\"")) {
        return;
    }
    HWND box = WaitForSaveBox(run.process().id());
    if (!result.Expect(box != nullptr,
                       "no Save As box: " + windows::DescribeDialogs(run.process().id()))) {
        return;
    }
    HWND name = GetDlgItem(box, kFileNameEdit);
    name = name != nullptr ? name : GetDlgItem(box, kFileNameCombo);
    if (!result.Expect(name != nullptr, "the Save As box has no file name control")) {
        return;
    }
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    windows::PressButton(box, IDOK);
    result.Expect(windows::WaitUntilGone(box, timeouts::kClose),
                  "the Save As box stayed: " + windows::DescribeDialogs(run.process().id()));
    const DWORD start = GetTickCount();
    while (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES &&
           GetTickCount() - start < timeouts::kClose) {
        Sleep(windows::kPollMs);
    }
    result.Expect(GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES,
                  "no file at " + path);
}

// --- The report's findings against the updater's deeds ---

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// "\n" in the verdict's quotation is a line break of the box.
std::string Unquoted(const std::string& quoted) {
    std::string text;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size() && quoted[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += quoted[i];
        }
    }
    return text;
}

void CheckVerdict(Case& result, const ReportShown& shown, const UpdaterRecord& updater) {
    const std::string& verdict = shown.verdict;
    const std::string firstBox =
        updater.boxesAfterUpdate.empty() ? "" : updater.boxesAfterUpdate.front();
    constexpr char kStopped[] = "Update stopped: the updater shows \"";
    if (const std::size_t at = verdict.find(kStopped); at != std::string::npos) {
        const std::size_t begin = at + sizeof kStopped - 1;
        const std::string box =
            Unquoted(verdict.substr(begin, verdict.find("\" and ends") - begin));
        result.Expect(!updater.mainShown, "the updater showed its dialog");
        result.Expect(!updater.boxesBeforeMain.empty() && updater.boxesBeforeMain.back() == box,
                      "the updater's last box is not " + Quoted(box));
        return;
    }
    result.Expect(updater.mainShown, "the updater did not show its dialog");
    result.ExpectText("firmware as the updater shows it", shown.firmware, updater.mainFirmware);
    result.ExpectText("adapter as the updater shows it", shown.adapter, updater.mainAdapter);
    if (verdict.find("Update stopped: driver") != std::string::npos) {
        result.Expect(StartsWith(firstBox, "Your card is currently using the Driver version of"),
                      "the updater's first box after &Update is " + Quoted(firstBox));
        result.Expect(!updater.warningShown, "the updater showed the Warning dialog");
        result.ExpectNumber("updater's exit code", updater.exitCode, 1);
    } else if (verdict.find("Update allowed after a confirmation") != std::string::npos) {
        result.Expect(firstBox.find("Do you REALLY want to update ?") != std::string::npos,
                      "the updater's first box after &Update is " + Quoted(firstBox));
        result.Expect(updater.warningShown, "the updater did not show the Warning dialog");
    } else if (verdict.find("Update allowed.") != std::string::npos) {
        result.Expect(updater.boxesAfterUpdate.empty() || updater.warningShown,
                      "a box before the Warning dialog: " + Quoted(firstBox));
        result.Expect(updater.warningShown, "the updater did not show the Warning dialog");
    } else {
        result.Expect(false, "no verdict in " + Quoted(verdict));
    }
}

// Entry by entry: "present" where the reference finds the record with the
// entry's length in the card's data, and the flash plugged as the reference
// plugs it after an update that ran.
void CheckPlugTable(Case& result, const ReportShown& shown, const UpdaterRecord& updater) {
    // Nothing read, no plug table.
    if (shown.verdict.find("Update stopped: the updater shows") != std::string::npos) {
        result.Expect(shown.plugTable.empty(), "a plug table of a card not read");
        return;
    }
    std::uint8_t pda[reference::kPdaBytes] = {};
    if (!result.Expect(CardPda(pda), "the card's scenario cannot be read from the registry")) {
        return;
    }
    std::istringstream lines(shown.plugTable);
    std::string line;
    std::size_t entry = 0;
    while (std::getline(lines, line) && entry < std::size(reference::kPlugEntries)) {
        const reference::PlugEntryFact& fact = reference::kPlugEntries[entry++];
        const bool saysPresent = line.find(": present") != std::string::npos;
        if (fact.code == reference::kFileNameCode) {
            result.Expect(line.find("always plugged") != std::string::npos,
                          "entry 1 is " + Quoted(line));
            continue;
        }
        const bool found = reference::FindRecordInPda(pda, static_cast<std::uint16_t>(fact.code),
                                                      static_cast<std::uint16_t>(fact.length)) >= 0;
        result.Expect(saysPresent == found,
                      "entry " + std::to_string(entry) + " is " + Quoted(line) +
                          (found ? ", the record is there" : ", the record is not"));
    }
    result.ExpectNumber("plug table lines", static_cast<std::int64_t>(entry),
                        static_cast<std::int64_t>(std::size(reference::kPlugEntries)));
    if (!updater.warningShown || updater.exitCode != 0) {
        return;
    }
    const FlashFile flash = ReadFlashFile();
    if (!result.Expect(flash.problem.empty(), flash.problem)) {
        return;
    }
    reference::ExpectedCardFlash expected;
    expected.Plug(pda);
    for (const std::string& finding : expected.Compare(
             card::Flash::kBase, card::Flash::kSize,
             [&](std::size_t i) { return static_cast<bool>(flash.written[i]); },
             [&](std::size_t i) { return flash.contents[i]; })) {
        result.Expect(false, finding);
    }
}

}  // namespace

void RunReportReadCases(Report& report, const std::string& program) {
    const std::string prefix = "report round trip, the original card: ";
    Case requests(prefix +
                  "StaFwRpt.exe shows its dialog; the card received the discovery's "
                  "requests and the four queries, nothing else");
    Case saved(prefix +
               "\"&Save report...\", a path in the Save As box, OK: the file is written; "
               "&Close ends with 0");
    Case verdict(prefix +
                 "the verdict and the versions shown are what the updater does and "
                 "shows on this card");
    Case plugs(prefix +
               "the plug table shown is what the reference finds in the card's data and "
               "what the update plugged");
    Case recorded(prefix + "the updater driven to its end, recorded for the replay");

    ReportShown shown;
    CardTrace trace;
    trace.Mark();
    {
        ProgramRun run(Beside(program, "StaFwRpt.exe"));
        if (run.Start(requests)) {
            HWND dialog = run.WaitForDialog(requests, kReportCaption, "the report dialog");
            if (dialog != nullptr) {
                shown.adapter = windows::Text(GetDlgItem(dialog, IDC_ADAPTER_NAME));
                shown.firmware = windows::Text(GetDlgItem(dialog, IDC_CURRENT_FIRMWARE));
                shown.verdict = windows::Text(GetDlgItem(dialog, IDC_VERDICT));
                shown.plugTable = windows::Text(GetDlgItem(dialog, IDC_PLUG_TABLE));
                SaveThroughBox(saved, run, dialog, std::string(kRoundTripFolder) + "\\saved.scn");
                windows::PressButton(dialog, IDC_REPORT_CLOSE);
                run.ExpectExit(saved, 0);
            } else {
                saved.Expect(false, "not reached");
            }
        }
    }
    CheckReportRequests(
        requests, trace,
        shown.verdict.find("Update stopped: the updater shows") == std::string::npos);
    const UpdaterRecord updater = RunUpdaterWalk(recorded, program);
    recorded.Expect(WriteText(std::string(kRoundTripFolder) + "\\original.txt", updater.Text()),
                    "cannot write the record");
    CheckVerdict(verdict, shown, updater);
    CheckPlugTable(plugs, shown, updater);
    for (const Case* result : {&requests, &saved, &verdict, &plugs, &recorded}) {
        report.Add(*result);
    }
}

void RunReportReplayCases(Report& report, const std::string& program) {
    Case recorded("report round trip, the replayed card: the updater driven to its end, recorded");
    const UpdaterRecord updater = RunUpdaterWalk(recorded, program);
    recorded.Expect(WriteText(std::string(kRoundTripFolder) + "\\replay.txt", updater.Text()),
                    "cannot write the record");
    report.Add(recorded);
}
