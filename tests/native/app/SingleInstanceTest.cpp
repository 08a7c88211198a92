// One copy of the program at a time: a copy started while another runs shows
// its box and ends with 1 before it opens the driver; the copy that runs is
// not disturbed, and once it has ended the next copy runs. The box waits for
// the running copy's main dialog, a few seconds at most, and asks for the
// foreground, so that the dialog showing later does not hide it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "UpdateCommandFixture.h"
#include "program/SingleInstance.h"
#include "res/resource.h"
#include "support/ProgramFixture.h"

namespace {

constexpr char kAnotherCopyRuns[] =
    "Another copy of this program is already running. Use that one, or close it first.";
using app_test::kAppTitle;
using app_test::kShownOk;
// MB_SETFOREGROUND.
constexpr std::uint32_t kSetForeground = 0x00010000;
// The main dialog's caption, as its template gives it.
constexpr char kMainCaption[] = "WirelessLAN Station Firmware Update Utility";
// CreateMutexA's documentation: the name may hold any character but the
// backslash, and at most MAX_PATH of them.
constexpr std::size_t kMaxPath = 260;

std::vector<std::uint32_t> Sleeps(const support::Program& program) {
    std::vector<std::uint32_t> sleeps;
    for (const sim::Call& call : program.windows.calls()) {
        if (call.api == sim::Api::Sleep) {
            sleeps.push_back(call.code);
        }
    }
    return sleeps;
}

bool Called(const support::Program& program, sim::Api api) {
    const auto& calls = program.windows.calls();
    return std::any_of(calls.begin(), calls.end(),
                       [api](const sim::Call& call) { return call.api == api; });
}

// A copy that did not run: its box, exit code 1, no dialog, and no call that
// finds or opens the driver.
void ExpectRefused(support::Program& copy, int exitCode) {
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(copy.endedInside());
    ASSERT_EQ(copy.ui.boxes().size(), 1u);
    const auto& box = copy.ui.boxes()[0];
    EXPECT_EQ(box.text, kAnotherCopyRuns);
    EXPECT_EQ(box.caption, kAppTitle);
    EXPECT_EQ(box.style, kShownOk | kSetForeground);
    EXPECT_EQ(box.owner, 0u);
    EXPECT_TRUE(copy.ui.dialogs().empty());
    for (sim::Api api : {sim::Api::GetVersionExA, sim::Api::CreateFileA, sim::Api::DeviceIoControl,
                         sim::Api::RegOpenKeyExA}) {
        EXPECT_FALSE(Called(copy, api)) << sim::ApiName(api);
    }
}

// A copy that ran: its main dialog, the card's readout, exit 0 after "&Close".
void ExpectRan(support::Program& copy, int exitCode) {
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(copy.ui.boxes().empty());
    EXPECT_TRUE(copy.MainRun().shown);
    EXPECT_EQ(copy.MainRun().result, ui::kIdOk);
    EXPECT_TRUE(Called(copy, sim::Api::DeviceIoControl));
}

struct StartCase {
    const char* name;
    std::function<void(support::Program& copy, sim::NamedObjects& machine)> setUp;
    bool refused;
};

std::ostream& operator<<(std::ostream& out, const StartCase& c) {
    return out << c.name;
}

const StartCase kStartCases[] = {
    {"no other copy", [](support::Program&, sim::NamedObjects&) {}, false},
    {"another copy holds the mutex",
     [](support::Program&, sim::NamedObjects& machine) {
         (void)machine.Open(program::kInstanceMutexName);
     },
     true},
    {"another user's copy holds it: access denied",
     [](support::Program& copy, sim::NamedObjects&) {
         copy.windows.FailCreateMutex(sys::kErrorAccessDenied);
     },
     true},
    {"the name belongs to another kind of object: invalid handle",
     [](support::Program& copy, sim::NamedObjects&) {
         copy.windows.FailCreateMutex(sys::kErrorInvalidHandle);
     },
     false},
};

class SingleInstanceStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(SingleInstanceStart, TheMutexDecidesBeforeAnythingElseIsAsked) {
    const StartCase& c = GetParam();
    sim::NamedObjects machine;
    support::Program copy;
    copy.windows.RunOn(machine);
    c.setUp(copy, machine);
    copy.ui.NextDialog(IDD_UPDATE_DIALOG).Click(IDC_CLOSE);
    const int exitCode = copy.RunProgram();

    const auto& calls = copy.windows.calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].api, sim::Api::CreateMutexA) << "the program's first call";
    EXPECT_EQ(calls[1].api, sim::Api::GetLastError);
    const std::string& name = calls[0].name;
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), kMaxPath);
    EXPECT_EQ(name.find('\\'), std::string::npos);
    if (c.refused) {
        ExpectRefused(copy, exitCode);
    } else {
        ExpectRan(copy, exitCode);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SingleInstanceStart, ::testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::to_string(info.index); });

// The running copy's main dialog comes on screen at look `shownAt` (0:
// never): the box waits that long, looking every 50 ms, 3 s at most.
struct WaitCase {
    const char* name;
    int shownAt;
    std::size_t sleeps;
};

std::ostream& operator<<(std::ostream& out, const WaitCase& c) {
    return out << c.name;
}

const WaitCase kWaitCases[] = {
    {"on screen at once", 1, 0},
    {"on screen at the fourth look", 4, 3},
    {"on screen at the last look, after 2.95 s", 60, 59},
    {"one look too late", 61, 60},
    {"never on screen", 0, 60},
};

class SecondCopyWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(SecondCopyWait, TheBoxComesOnceTheRunningCopysDialogIsOnScreenOrAfterThreeSeconds) {
    const WaitCase& c = GetParam();
    sim::NamedObjects machine;
    (void)machine.Open(program::kInstanceMutexName);
    support::Program copy;
    copy.windows.RunOn(machine);
    int looks = 0;
    bool boxBeforeALook = false;
    copy.ui.OtherProcessDialogs([&](const std::string& caption) {
        EXPECT_EQ(caption, kMainCaption);
        boxBeforeALook = boxBeforeALook || !copy.ui.boxes().empty();
        return ++looks == c.shownAt;
    });
    ExpectRefused(copy, copy.RunProgram());
    EXPECT_FALSE(boxBeforeALook);
    EXPECT_EQ(Sleeps(copy), std::vector<std::uint32_t>(c.sleeps, 50));
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondCopyWait, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::to_string(info.index); });

// Three copies on one machine: the second starts while the first shows its
// main dialog, the third after the first has ended.
TEST(SingleInstance, ASecondCopyEndsWithItsBoxTheFirstGoesOnAndAThirdRunsAfterIt) {
    sim::NamedObjects machine;
    support::Program second;
    second.windows.RunOn(machine);
    int secondExit = -1;
    bool firstStillShown = false;
    {
        support::Program first;
        first.windows.RunOn(machine);
        first.ui.NextDialog(IDD_UPDATE_DIALOG)
            .Call([&](const ui::headless::HeadlessToolkit& ui, ui::WindowHandle main) {
                second.ui.OtherProcessDialogs([&ui, main](const std::string& caption) {
                    return caption == kMainCaption && ui.IsVisible(main);
                });
                secondExit = second.RunProgram();
                firstStillShown = ui.IsVisible(main) && ui.IsEnabled(main);
            })
            .Click(IDC_CLOSE);
        const int firstExit = first.RunProgram();
        ExpectRan(first, firstExit);
        EXPECT_TRUE(first.ui.problems().empty());
        EXPECT_EQ(machine.size(), 0u) << "every copy has ended";
    }
    ExpectRefused(second, secondExit);
    EXPECT_TRUE(Sleeps(second).empty()) << "the first copy's main dialog is on screen already";
    EXPECT_TRUE(firstStillShown);

    support::Program third;
    third.windows.RunOn(machine);
    third.ui.NextDialog(IDD_UPDATE_DIALOG).Click(IDC_CLOSE);
    ExpectRan(third, third.RunProgram());
}

// A copy that ends its process from inside (the driver gate) lets the next
// one run as well as one that returns from its start.
TEST(SingleInstance, ACopyThatEndsItsProcessFromInsideReleasesTheName) {
    sim::NamedObjects machine;
    support::Program first;
    first.windows.RunOn(machine);
    first.Scenario("driver_answer = 03 00 06 00 01 00\n");  // driver 3.61
    first.ui.NextDialog(IDD_UPDATE_DIALOG).Click(IDC_UPDATE);
    EXPECT_EQ(first.RunProgram(), 1);
    EXPECT_TRUE(first.endedInside());
    EXPECT_EQ(machine.size(), 0u);

    support::Program next;
    next.windows.RunOn(machine);
    next.ui.NextDialog(IDD_UPDATE_DIALOG).Click(IDC_CLOSE);
    ExpectRan(next, next.RunProgram());
}

}  // namespace
