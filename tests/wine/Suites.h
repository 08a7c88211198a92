// The cases, grouped by the card and the Windows version that they need.
#pragma once

#include <string>

#include "Report.h"
#include "ScenarioCards.h"

// How the program found the driver, as the card's trace shows it.
enum class DriverPath { Windows2000, WindowsNt4, Windows9x };

inline const char* DriverPathName(DriverPath path) {
    switch (path) {
        case DriverPath::Windows2000:
            return "Windows 2000 path";
        case DriverPath::WindowsNt4:
            return "NT 4.0 path";
        case DriverPath::Windows9x:
            break;
    }
    return "Windows 9x path";
}

// The main dialog on a healthy card: layout, state, menu, icons, requests.
void RunMainDialogCases(Report& report, const std::string& program, DriverPath path);
// The About box, closed in each way.
void RunAboutBoxCases(Report& report, const std::string& program);
// The main dialog, closed in each way.
void RunClosingCases(Report& report, const std::string& program);
// Enter right after start presses "&Update".
void RunEnterOnUpdateCases(Report& report, const std::string& program);
// A second copy started while the first runs.
void RunSecondCopyCases(Report& report, const std::string& program);
// A second copy started while the first's main dialog is still hidden.
void RunSecondCopyWaitCases(Report& report, const std::string& program);
// The updater and a second report started while the report reads a slow card.
void RunReportHoldsTheCardCases(Report& report, const std::string& program);
// Two copies started at the same moment, several times.
void RunSimultaneousCopiesCases(Report& report, const std::string& program);
// Windows 98 setting without the card's VxD.
void RunWindows98NoDriverCases(Report& report, const std::string& program);
// Windows 98, the scan of win98-scan.scn's network class keys: only the
// last subkey is the card's, and the card binds on it.
void RunWindows98ScanCases(Report& report, const std::string& program);
// Windows 98, every bind request refused: "Binding fail..." alone.
void RunWindows98BindRefusedCases(Report& report, const std::string& program);
// Windows 98, every bind request accepted without the bound answer.
void RunWindows98NotBoundCases(Report& report, const std::string& program);
// Windows 2000 setting with no driver devices.
void RunWindows2000NoDriverCases(Report& report, const std::string& program);

// The card's name and versions in the dialog, and the queries behind them.
void RunReadoutCases(Report& report, const std::string& program, DriverPath path,
                     const ScenarioCard& card);
// Windows 2000, the firmware version query refused.
void RunFirmwareQueryRefusedCases(Report& report, const std::string& program);

// A whole update from "&Update" to the card running the new firmware, on a
// card with a blank flash.
void RunWholeUpdateCases(Report& report, const std::string& program, DriverPath path,
                         const ScenarioCard& card);
// Windows 2000: the Warning dialog cancelled twice, then "&Close".
void RunWarningCancelledCases(Report& report, const std::string& program);
// Windows 2000: a copy of the program with one byte of its image flipped.
void RunDamagedImageCases(Report& report, const std::string& program);
// The check of chunk 5 refused, a blank flash.
void RunRefusedCheckCases(Report& report, const std::string& program, DriverPath path,
                          const ScenarioCard& card);
// Windows 2000, a slow card: the program ended mid-download, then started
// again and the update done, a blank flash.
void RunCrashMidDownloadCases(Report& report, const std::string& program);
// Windows 2000, driver 3.61.
void RunDriverGateCases(Report& report, const std::string& program);
// Windows 2000, firmware 0.83.
void RunConfirmationNoCases(Report& report, const std::string& program);

// A whole update on a card at a real card's pace, watched from outside, with
// real clicks given meanwhile and pictures of the dialog saved as
// SUITE-1.png to SUITE-3.png; a blank flash.
void RunRealPaceCases(Report& report, const std::string& program, const std::string& suite,
                      DriverPath path, const ScenarioCard& card);

// The card report's round trip (tests/wine/report_round_trip.sh runs both):
// the report program on the original card, its report saved to
// kRoundTripFolder\saved.scn, the updater driven to its end on the card and
// recorded in original.txt; on the card replayed from the saved report, the
// updater recorded in replay.txt.
inline constexpr char kRoundTripFolder[] = "C:\\report-round-trip";
void RunReportReadCases(Report& report, const std::string& program);
void RunReportReplayCases(Report& report, const std::string& program);
