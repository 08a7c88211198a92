// The saved report replays the card: the updater run on the saved scenario
// sees what it sees on the original card, request for request, and a whole
// update writes the same flash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "image/FirmwareImage.h"
#include "report/Findings.h"
#include "report/ReportFixture.h"
#include "report/SavedReport.h"
#include "res/resource.h"
#include "support/ProgramFixture.h"
#include "testbed/card/Flash.h"

namespace {

struct UpdaterRun {
    int exitCode = 0;
    std::string trace;
    std::vector<std::string> boxes;
    std::vector<std::string> texts;
    std::vector<std::uint8_t> flash;
};

// Each run a new process: the image as the build wrote it, since plugging
// changes it in memory.
UpdaterRun RunUpdater(const std::string& scenario) {
    const std::vector<std::uint8_t> image(image::g_firmwareImage,
                                          image::g_firmwareImage + image::g_firmwareImageSize);
    support::Program program;
    reporttest::ApplyScenario(program.windows, scenario);
    program.ui.NextDialog(IDD_UPDATE_DIALOG).Click(IDC_UPDATE).Click(IDC_CLOSE);
    program.ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    UpdaterRun run;
    run.exitCode = program.RunProgram();
    run.trace = reporttest::TraceText(program.card);
    for (const auto& box : program.ui.boxes()) {
        run.boxes.push_back(box.text);
    }
    for (const auto& exchange : program.MainExchanges()) {
        run.texts.push_back(std::to_string(exchange.controlId) + "=" + exchange.text);
    }
    const card::Flash& flash = program.card.flash();
    for (std::uint32_t a = card::Flash::kBase; a < card::Flash::kBase + card::Flash::kSize; ++a) {
        run.flash.push_back(flash.Written(a) ? flash.Read(a) : 0);
    }
    std::copy(image.begin(), image.end(), image::g_firmwareImage);
    return run;
}

struct Scenario {
    const char* name;
    const char* text;
};

const Scenario kScenarios[] = {
    {"Windows 2000, healthy", "windows = win2k\n"},
    {"Windows 2000, driver 3.61", "windows = win2k\ndriver_answer = 03 00 06 00 01 00\n"},
    {"Windows 2000, firmware 0.83", "windows = win2k\nfirmware_answer = 03 00 00 00 08 00\n"},
    {"NT 4.0, seed 7", "windows = nt40\npda_seed = 7\n"},
    {"NT 4.0, a record of the wrong length",
     "windows = nt40\npda = 33 00 02 02 01 02 03 04 05 06 07 08 02 00 00 00\n"},
    {"Windows 98, card key 0002",
     "windows = win98\nbind_key = 0002\nbind_other = refuse\nerror = 31\n"
     "net_class_key = 0000 ndis2sup.vxd\nnet_class_key = 0001\nnet_class_key = 0002 tnvd.vxd\n"},
    {"Windows 2000, PDA query refused", "windows = win2k\nfault = OID_GET_PDA refuse 87\n"},
    {"Windows 2000, description without its zero", "windows = win2k\nvendor_terminated = no\n"},
    {"Windows 2000, an all-zero production data area", "windows = win2k\npda = 00\n"},
    {"Windows 98, the card's key answered unbound once",
     "windows = win98\nbind_key = 0000\nbind_other = bound\nnet_class_key = 0000 tnvd.vxd\n"
     "net_class_key = 0001\nreturned = bind@1 7\n"},
};

TEST(RoundTrip, TheSavedReportMakesTheUpdaterSeeTheSameCard) {
    for (const Scenario& s : kScenarios) {
        SCOPED_TRACE(s.name);
        reporttest::Reading r;
        reporttest::ApplyScenario(r.windows, s.text);
        r.Read();
        report::SavedReportText saved;
        report::WriteSavedReport(r.reading, saved);
        const std::string replay(saved.view());
        if (replay.find("# not replayed:") != std::string::npos) {
            // Said so in the file; the rest of the card still replays.
            EXPECT_STREQ(s.name, "Windows 2000, description without its zero") << replay;
            continue;
        }
        const UpdaterRun original = RunUpdater(s.text);
        const UpdaterRun replayed = RunUpdater(replay);
        EXPECT_EQ(replayed.exitCode, original.exitCode);
        EXPECT_EQ(replayed.trace, original.trace) << replay;
        EXPECT_EQ(replayed.boxes, original.boxes);
        EXPECT_EQ(replayed.texts, original.texts);
        EXPECT_TRUE(replayed.flash == original.flash);
    }
}

}  // namespace
