// What the report finds and saves for every state of the card its dialog can
// show, and the saved file's end line as scripts/check-report (a program
// that shares no code with the report) judges it: every file whole, every
// cut and every damaged byte refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "program/SingleInstance.h"
#include "report/Findings.h"
#include "report/ReportFixture.h"
#include "report/SavedReport.h"

namespace saved_report_check_test {

using report::UpdateVerdict;

constexpr char kNoScenario[] = "# No scenario: nothing was read from the card.";
constexpr char kNothingRead[] =
    "Nothing was read from the card: a saved report holds no scenario of it.";
constexpr char kPdaRefused[] =
    "The production data query was refused: the updater would show \"DeviceIoControl "
    "error..GetPDA\" after the Warning dialog and send nothing more.";
constexpr char kFirmwareRefused[] =
    "The firmware version query was refused: the updater would show \"DeviceIoControl error.. "
    "Read Firm Ver\" before its main dialog, and read the version from zeros.";
constexpr char kDriverRefused[] =
    "The driver version query was refused: the updater would show \"DeviceIoControl "
    "error..Read Driver Ver\" before its main dialog, and read the version from zeros.";

struct StateCase {
    const char* name;
    const char* scenario;
    bool updaterRunning;
    UpdateVerdict verdict;
    // Lines the dialog's verdict holds, in order (each ends in CR LF there).
    std::vector<std::string> verdictLines;
    bool scenarioSaved;
};

const StateCase kStates[] = {
    {"the updater running",
     "",
     true,
     UpdateVerdict::UpdaterRunning,
     {"StaFwUpd.exe is running: nothing was asked of the card. Close it, then start this report "
      "again.",
      kNothingRead},
     false},
    {"Windows 98, no VxD",
     "windows = win98\nvxd = absent\n",
     false,
     UpdateVerdict::NoAdapter,
     {"Update stopped: the updater shows \"No adapter found.\\n\\nPlease ensure the WirelessLAN "
      "adater is properly installed\" and ends.",
      kNothingRead},
     false},
    {"Windows 98, every bind refused",
     "windows = win98\nnet_class_key = 0000 tnvd.vxd\nbind_key = 0000\nbind_match = refuse\n"
     "bind_other = refuse\n",
     false,
     UpdateVerdict::NoAdapter,
     {"Update stopped: the updater shows \"Binding fail...\" and ends.", kNothingRead},
     false},
    {"NT 4.0, no device",
     "windows = nt40\nnt_device = absent\n",
     false,
     UpdateVerdict::NoAdapter,
     {"Update stopped: the updater shows \"No adapter found.\\n\\nPlease ensure the WirelessLAN "
      "adater is properly installed222\" and ends.",
      kNothingRead},
     false},
    {"Windows 2000, an enumerate reply of count 0",
     "windows = win2k\nreturned = enum 0\n",
     false,
     UpdateVerdict::NoAdapter,
     {"Update stopped: the updater shows \"No adapter found.\\n\\nPlease ensure the WirelessLAN "
      "adater is properly installed 11\" and ends.",
      kNothingRead},
     false},
    {"Windows 2000, the enumerate request refused",
     "windows = win2k\nenum = refuse\n",
     false,
     UpdateVerdict::NoAdapter,
     {"Discovery shows the dialog's own box \"Enum ioctl failed\"",
      "Update stopped: the updater shows \"No adapter found.\\n\\nPlease ensure the WirelessLAN "
      "adater is properly installed 11\" and ends.",
      kNothingRead},
     false},
    {"driver 3.61",
     "driver_answer = 03 00 06 00 01 00\n",
     false,
     UpdateVerdict::DriverTooOld,
     {"Update stopped: driver 3.61 is older than 3.62; the updater shows its driver message "
      "(\"Your card is currently using the Driver version of ...\") and ends."},
     true},
    {"the driver query refused: 0.00",
     "fault = OID_READ_DRIVER_VERSION refuse\n",
     false,
     UpdateVerdict::DriverTooOld,
     {"Update stopped: driver 0.00 is older than 3.62; the updater shows its driver message "
      "(\"Your card is currently using the Driver version of ...\") and ends.",
      kDriverRefused},
     true},
    {"firmware 0.80",
     "firmware_answer = 00 00 00 00 08 00\n",
     false,
     UpdateVerdict::NeedsConfirmation,
     {"Update allowed after a confirmation: firmware 0.80 is 0.80 or newer, so the updater asks "
      "\"Do you REALLY want to update ?\" first."},
     true},
    {"firmware 0.7f",
     "firmware_answer = 00 00 0f 00 07 00\n",
     false,
     UpdateVerdict::Allowed,
     {"Update allowed."},
     true},
    {"the firmware query refused: 0.00",
     "fault = OID_READ_FIRMWARE_VERSION refuse\n",
     false,
     UpdateVerdict::Allowed,
     {"Update allowed.", kFirmwareRefused},
     true},
    {"the description query refused",
     "fault = OID_GEN_VENDOR_DESCRIPTION refuse\n",
     false,
     UpdateVerdict::Allowed,
     {"Update allowed."},
     true},
    {"the production data query refused",
     "fault = OID_GET_PDA refuse\n",
     false,
     UpdateVerdict::Allowed,
     {"Update allowed.", kPdaRefused},
     true},
    {"the production data answered with the refusal count",
     "fault = OID_GET_PDA invalid\n",
     false,
     UpdateVerdict::Allowed,
     {"Update allowed.", kPdaRefused},
     true},
    {"an all-zero production data area",
     "pda = 00\n",
     false,
     UpdateVerdict::Allowed,
     {"Update allowed."},
     true},
};

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        lines.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 2);
    }
    return lines;
}

std::string SavedReportOf(const StateCase& c, report::CardReading* reading = nullptr) {
    sim::NamedObjects machine;
    card::CardModel otherCard;
    sim::SimulatedWindows updater(otherCard);
    updater.RunOn(machine);
    if (c.updaterRunning) {
        EXPECT_FALSE(program::AnotherCopyIsRunning(updater).running);
    }
    reporttest::Reading r;
    r.windows.RunOn(machine);
    reporttest::ApplyScenario(r.windows, c.scenario);
    r.Read();
    report::SavedReportText saved;
    report::WriteSavedReport(r.reading, saved);
    if (reading != nullptr) {
        *reading = r.reading;
    }
    r.windows.EndProcess();
    updater.EndProcess();
    return std::string(saved.view());
}

TEST(ReportStates, EachStateTheDialogCanShowHasItsFindingsAndItsSavedFile) {
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.name);
        report::CardReading reading;
        const std::string saved = SavedReportOf(c, &reading);
        EXPECT_EQ(report::DecideVerdict(reading), c.verdict);
        report::FindingsText verdict;
        report::WriteVerdict(reading, verdict);
        EXPECT_EQ(Lines(verdict.view()), c.verdictLines);
        const std::vector<std::string> lines = Lines(saved);
        const bool noScenario = std::find(lines.begin(), lines.end(), kNoScenario) != lines.end();
        EXPECT_EQ(noScenario, !c.scenarioSaved) << saved;
        // No line of a scenario when nothing was read: every line a comment.
        if (!c.scenarioSaved) {
            for (const std::string& line : lines) {
                EXPECT_EQ(line.substr(0, 1), "#") << line;
            }
        }
    }
}

struct CheckerRun {
    int status = -1;
    std::map<std::string, std::string> refused;  // file name: the reason given
};

// scripts/check-report over the files, once.
CheckerRun RunChecker(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    const std::filesystem::path list = folder / "files.txt";
    {
        std::ofstream out(list);
        for (const std::string& name : names) {
            out << (folder / name).string() << '\n';
        }
    }
    const std::string command = "cd '" + folder.string() + "' && xargs -a '" + list.string() +
                                "' python3 '" STAFWUPD_CHECK_REPORT "'";
    CheckerRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string text(line);
        const std::size_t colon = text.find(": ");
        const std::string path = text.substr(0, colon);
        run.refused[std::filesystem::path(path).filename().string()] = text.substr(colon + 2);
    }
    const int wait = ::pclose(pipe);
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return run;
}

class SavedReportCheck : public ::testing::Test {
protected:
    SavedReportCheck()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("saved-report-check-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_folder);
    }
    ~SavedReportCheck() override { std::filesystem::remove_all(m_folder); }

    std::string Write(const std::string& name, const std::string& bytes) {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
        return name;
    }

    std::filesystem::path m_folder;
};

TEST_F(SavedReportCheck, TakesEveryWholeReportThatCarriesACardAndNamesWhyNotTheOthers) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < std::size(kStates); ++i) {
        names.push_back(Write("state-" + std::to_string(i) + ".txt", SavedReportOf(kStates[i])));
    }
    const CheckerRun run = RunChecker(m_folder, names);
    for (std::size_t i = 0; i < std::size(kStates); ++i) {
        SCOPED_TRACE(kStates[i].name);
        const auto found = run.refused.find(names[i]);
        if (kStates[i].scenarioSaved) {
            EXPECT_EQ(found, run.refused.end()) << found->second;
        } else {
            ASSERT_NE(found, run.refused.end());
            EXPECT_NE(found->second.find("it carries no card: nothing was read from the card."),
                      std::string::npos)
                << found->second;
        }
    }
}

// The file cut after each of its bytes but the last, and each byte changed
// in one bit: refused every time, naming a line.
TEST_F(SavedReportCheck, RefusesAReportCutAtAnyByteOrDamagedInAnyByte) {
    const std::string whole = SavedReportOf({"Windows 98",
                                             "windows = win98\nnet_class_key = 0000 tnvd.vxd\n"
                                             "bind_key = 0000\nvendor_description = Card\n",
                                             false,
                                             UpdateVerdict::Allowed,
                                             {},
                                             true});
    std::vector<std::string> names = {Write("whole.txt", whole)};
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        names.push_back(Write("cut-" + std::to_string(cut), whole.substr(0, cut)));
    }
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string damaged = whole;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
        // A CR turned into a CC, or an LF into a VT, is damage too; a
        // blank into "!" changes the text.
        names.push_back(Write("flip-" + std::to_string(at), damaged));
    }
    const CheckerRun run = RunChecker(m_folder, names);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.refused.count("whole.txt"), 0u);
    for (std::size_t i = 1; i < names.size(); ++i) {
        const auto found = run.refused.find(names[i]);
        ASSERT_NE(found, run.refused.end()) << names[i] << " taken";
        EXPECT_EQ(found->second.rfind("line ", 0), 0u) << names[i] << ": " << found->second;
    }
}

}  // namespace saved_report_check_test
