// The gate verdict and the plug-table states, at the edges the update
// command and plugging draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "report/Findings.h"
#include "report/ReportFixture.h"

namespace {

using report::PlugState;
using report::UpdateVerdict;
using reporttest::Reading;

TEST(GateVerdict, FollowsTheDriverGateAndTheConfirmationAtTheirEdges) {
    struct Case {
        const char* name;
        const char* firmwareAnswer;  // bytes 0 to 5
        const char* driverAnswer;    // words 0, 1, 2
        UpdateVerdict verdict;
    };
    const Case cases[] = {
        {"driver 3.61 (865)", "05 00 00 00 07 00", "03 00 06 00 01 00",
         UpdateVerdict::DriverTooOld},
        {"driver 3.62 (866), firmware 0.75", "05 00 00 00 07 00", "03 00 06 00 02 00",
         UpdateVerdict::Allowed},
        {"firmware 0.7f (127)", "00 00 0f 00 07 00", "03 00 06 00 02 00", UpdateVerdict::Allowed},
        {"firmware 0.80 (128)", "00 00 00 00 08 00", "03 00 06 00 02 00",
         UpdateVerdict::NeedsConfirmation},
        {"firmware 1.02 (1)", "02 00 01 00 00 00", "04 00 00 00 00 00", UpdateVerdict::Allowed},
        {"driver too old and firmware 0.83", "03 00 00 00 08 00", "03 00 06 00 01 00",
         UpdateVerdict::DriverTooOld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reading r;
        reporttest::ApplyScenario(r.windows, std::string("firmware_answer = ") + c.firmwareAnswer +
                                                 "\ndriver_answer = " + c.driverAnswer + "\n");
        r.Read();
        EXPECT_EQ(report::DecideVerdict(r.reading), c.verdict);
    }
}

TEST(GateVerdict, NamesTheDiscoveryMessageThatStopsTheUpdater) {
    Reading r;
    reporttest::ApplyScenario(r.windows, "windows = nt40\nnt_device = absent\n");
    r.Read();
    EXPECT_EQ(report::DecideVerdict(r.reading), UpdateVerdict::NoAdapter);
    report::FindingsText text;
    report::WriteVerdict(r.reading, text);
    EXPECT_NE(text.view().find("\"No adapter found.\\n\\nPlease ensure the WirelessLAN adater is "
                               "properly installed222\""),
              std::string_view::npos)
        << text.view();
}

// A refused query is the report's finding, with the box the updater would
// show for it.
TEST(RefusedQueries, EachIsAFindingWithTheUpdatersMessage) {
    struct Case {
        const char* name;
        const char* faults;
        std::vector<std::string> lines;  // in the order the findings give them
    };
    const std::string firmware =
        "The firmware version query was refused: the updater would show \"DeviceIoControl "
        "error.. Read Firm Ver\" before its main dialog, and read the version from zeros.";
    const std::string driver =
        "The driver version query was refused: the updater would show \"DeviceIoControl "
        "error..Read Driver Ver\" before its main dialog, and read the version from zeros.";
    const std::string pda =
        "The production data query was refused: the updater would show \"DeviceIoControl "
        "error..GetPDA\" after the Warning dialog and send nothing more.";
    const Case cases[] = {
        {"none", "", {}},
        {"the firmware version", "fault = OID_READ_FIRMWARE_VERSION refuse 31\n", {firmware}},
        {"the driver version", "fault = OID_READ_DRIVER_VERSION refuse 31\n", {driver}},
        {"the description alone: no finding", "fault = OID_GEN_VENDOR_DESCRIPTION refuse 31\n", {}},
        {"all four",
         "fault = OID_READ_FIRMWARE_VERSION refuse 31\nfault = OID_READ_DRIVER_VERSION refuse "
         "31\nfault = OID_GEN_VENDOR_DESCRIPTION refuse 31\nfault = OID_GET_PDA refuse 87\n",
         {firmware, driver, pda}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reading r;
        reporttest::ApplyScenario(r.windows, c.faults);
        r.Read();
        report::FindingsText text;
        report::WriteVerdict(r.reading, text);
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            at = text.view().find(line + "\r\n", at);
            EXPECT_NE(at, std::string_view::npos) << line << "\nin\n" << text.view();
        }
        const bool anyRefused = text.view().find("query was refused") != std::string_view::npos;
        EXPECT_EQ(anyRefused, !c.lines.empty()) << text.view();
    }
}

// A PDA of one record of code 0x0202 with the given length word, then the
// end record; word 0 may be moved down by a filler record.
std::string PdaWith0202(int lengthWord, int fillerWords) {
    std::string hex;
    auto word = [&](int value) {
        char bytes[8];
        std::snprintf(bytes, sizeof bytes, "%02x %02x ", value & 0xFF, (value >> 8) & 0xFF);
        hex += bytes;
    };
    if (fillerWords > 0) {
        word(fillerWords - 1);  // length: the code and the data words
        word(0x0999);
        for (int i = 0; i < fillerWords - 2; ++i) {
            word(0x1111);
        }
    }
    word(lengthWord);
    word(0x0202);
    for (int i = 0; i < lengthWord - 1; ++i) {
        word(0x4242);
    }
    word(2);
    word(0);
    return hex;
}

TEST(PlugStates, AnEntryIsPresentOnlyWithItsRecordOfTheExpectedLength) {
    struct Case {
        const char* name;
        int lengthWord;
        int fillerWords;
        PlugState entry2;
    };
    const Case cases[] = {
        {"length word 51: 100 data bytes", 51, 0, PlugState::Present},
        {"length word 50", 50, 0, PlugState::NotFound},
        {"length word 52", 52, 0, PlugState::NotFound},
        // The record ends at word 511, the store's last.
        {"ending at the store's end", 51, 460, PlugState::Present},
        // The record would reach one word past the store.
        {"ending past the store", 51, 461, PlugState::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reading r;
        std::string pda = PdaWith0202(c.lengthWord, c.fillerWords);
        // At most the store: the end record may fall outside it.
        pda.resize(std::min<std::size_t>(pda.size(), std::size_t{1024} * 3));
        reporttest::ApplyScenario(r.windows, "pda = " + pda + "\n");
        r.Read();
        PlugState states[report::kPlugEntryCount];
        report::FindPlugStates(r.reading, states);
        EXPECT_EQ(states[0], PlugState::FileName);
        EXPECT_EQ(states[1], c.entry2);
        for (std::size_t i = 2; i < report::kPlugEntryCount; ++i) {
            EXPECT_EQ(states[i], PlugState::NotFound) << "entry " << i + 1;
        }
    }
}

TEST(PlugStates, TheDefaultCardHoldsEveryRecord) {
    Reading r;
    r.Read();
    PlugState states[report::kPlugEntryCount];
    report::FindPlugStates(r.reading, states);
    for (std::size_t i = 1; i < report::kPlugEntryCount; ++i) {
        EXPECT_EQ(states[i], PlugState::Present) << "entry " << i + 1;
    }
}

}  // namespace
