// The Wine end-to-end tests: drives the real StaFwUpd.exe in a prefix set up
// with the virtual card and prints one line per case, then "N passed, N
// failed". Usage: wine-e2e.exe SUITE [PROGRAM]; PROGRAM defaults to the
// StaFwUpd.exe beside this program.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Report.h"
#include "Suites.h"
#include "UpdaterWalk.h"

namespace {

struct Suite {
    const char* name;
    const char* needs;
    void (*run)(Report& report, const std::string& program);
};

// A suite at a real card's pace, named after its scenario.
template <const char* kScenario, DriverPath kPath, const ScenarioCard& kCard>
void RunRealPaceSuite(Report& report, const std::string& program) {
    RunRealPaceCases(report, program, kScenario, kPath, kCard);
}
constexpr char kWinXpRealPace[] = "winxp-real-pace";
constexpr char kWin2kRealPace[] = "win2k-real-pace";
constexpr char kNt40RealPace[] = "nt40-real-pace";
constexpr char kWin98RealPace[] = "win98-real-pace";

constexpr Suite kSuites[] = {
    {"win2k", "Windows 2000 setting, healthy card",
     [](Report& report, const std::string& program) {
         RunMainDialogCases(report, program, DriverPath::Windows2000);
         RunAboutBoxCases(report, program);
         RunClosingCases(report, program);
         RunEnterOnUpdateCases(report, program);
         RunSecondCopyCases(report, program);
         RunSimultaneousCopiesCases(report, program);
     }},
    {"second-copy-wait", "Windows 2000 setting, a card slow to answer",
     [](Report& report, const std::string& program) {
         RunSecondCopyWaitCases(report, program);
         RunReportHoldsTheCardCases(report, program);
     }},
    {"nt40", "NT 4.0 setting, healthy card",
     [](Report& report, const std::string& program) {
         RunMainDialogCases(report, program, DriverPath::WindowsNt4);
     }},
    {"win98-no-driver", "Windows 98 setting, no VxD", RunWindows98NoDriverCases},
    {"win98-update", "Windows 98 setting, the card of win98-update.scn, blank flash",
     [](Report& report, const std::string& program) {
         RunReadoutCases(report, program, DriverPath::Windows9x, kWindows98UpdateCard);
         RunWholeUpdateCases(report, program, DriverPath::Windows9x, kWindows98UpdateCard);
     }},
    {"win98-check-refused", "Windows 98 setting, the check of chunk 5 refused, blank flash",
     [](Report& report, const std::string& program) {
         RunRefusedCheckCases(report, program, DriverPath::Windows9x, kWindows98CheckRefusedCard);
     }},
    {"win98-scan", "Windows 98 setting, the network class keys of win98-scan.scn",
     RunWindows98ScanCases},
    {"win98-bind-refused", "Windows 98 setting, every bind request refused",
     RunWindows98BindRefusedCases},
    {"win98-not-bound", "Windows 98 setting, every bind request answered without the bound count",
     RunWindows98NotBoundCases},
    {"win2k-no-driver", "Windows 2000 setting, no driver devices", RunWindows2000NoDriverCases},
    // The update suites write the card's flash: each needs a blank one.
    {"win2k-update", "Windows 2000 setting, the card of win2k-update.scn, blank flash",
     [](Report& report, const std::string& program) {
         RunReadoutCases(report, program, DriverPath::Windows2000, kWindows2000UpdateCard);
         RunWarningCancelledCases(report, program);
         RunDamagedImageCases(report, program);
         RunWholeUpdateCases(report, program, DriverPath::Windows2000, kWindows2000UpdateCard);
     }},
    {"nt40-update", "NT 4.0 setting, the card of nt40-update.scn, blank flash",
     [](Report& report, const std::string& program) {
         RunReadoutCases(report, program, DriverPath::WindowsNt4, kNt4UpdateCard);
         RunWholeUpdateCases(report, program, DriverPath::WindowsNt4, kNt4UpdateCard);
     }},
    {"firmware-query-refused", "Windows 2000 setting, the firmware version query refused",
     RunFirmwareQueryRefusedCases},
    {"check-refused", "Windows 2000 setting, the check of chunk 5 refused, blank flash",
     [](Report& report, const std::string& program) {
         RunRefusedCheckCases(report, program, DriverPath::Windows2000, kCheckRefusedCard);
     }},
    {"crash-mid-download", "Windows 2000 setting, a slow card, blank flash",
     RunCrashMidDownloadCases},
    {"driver-too-old", "Windows 2000 setting, driver 3.61", RunDriverGateCases},
    {"confirm-no", "Windows 2000 setting, firmware 0.83", RunConfirmationNoCases},
    // At a real card's pace: a download of about 30 s.
    {kWinXpRealPace, "Windows XP setting, the card of winxp-real-pace.scn, blank flash",
     RunRealPaceSuite<kWinXpRealPace, DriverPath::Windows2000, kWindowsXpRealPaceCard>},
    {kWin2kRealPace, "Windows 2000 setting, the card of win2k-real-pace.scn, blank flash",
     RunRealPaceSuite<kWin2kRealPace, DriverPath::Windows2000, kWindows2000RealPaceCard>},
    {kNt40RealPace, "NT 4.0 setting, the card of nt40-real-pace.scn, blank flash",
     RunRealPaceSuite<kNt40RealPace, DriverPath::WindowsNt4, kNt4RealPaceCard>},
    {kWin98RealPace, "Windows 98 setting, the card of win98-real-pace.scn, blank flash",
     RunRealPaceSuite<kWin98RealPace, DriverPath::Windows9x, kWindows98RealPaceCard>},
    // The standard walk, for the comparison with the simulated Windows
    // (tests/wine/both_homes.sh sets up each scenario and runs it).
    {"walk", "any scenario of tests/scenarios, blank flash", RunWalkCases},
    // The card report's round trip: tests/wine/report_round_trip.sh sets up
    // each card and runs the two.
    {"report-read", "a card of tests/scenarios/report-*.scn, blank flash", RunReportReadCases},
    {"report-replay", "the card replayed from report-read's saved report, blank flash",
     RunReportReplayCases},
};

std::string ProgramBesideThis() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string program(path, length < sizeof path ? length : 0);
    return program.substr(0, program.find_last_of('\\') + 1) + "StaFwUpd.exe";
}

int Usage() {
    std::fprintf(stderr, "usage: wine-e2e.exe SUITE [PROGRAM]\nsuites:\n");
    for (const Suite& suite : kSuites) {
        std::fprintf(stderr, "  %-22s needs: %s\n", suite.name, suite.needs);
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        return Usage();
    }
    const std::string program = argc == 3 ? argv[2] : ProgramBesideThis();
    for (const Suite& suite : kSuites) {
        if (std::strcmp(suite.name, argv[1]) == 0) {
            Report report;
            suite.run(report, program);
            report.Close();
            return report.failed() == 0 && report.passed() > 0 ? 0 : 1;
        }
    }
    return Usage();
}
