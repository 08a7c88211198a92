// The copy that finds the card's mutex held names the program that holds it:
// the updater (for as long as it runs) or the card report (while it reads
// the card), each found by the name of its kind that it holds beside the
// card's mutex; a holder that names itself by neither keeps the text of old.
// The look opens those names without making them: once every copy has
// ended, no name is left.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "program/SingleInstance.h"
#include "report/Findings.h"
#include "report/ReportFixture.h"
#include "res/resource.h"
#include "support/ProgramFixture.h"
#include "testbed/windows/NamedObjects.h"

namespace {

constexpr char kUpdaterHeldByUpdater[] =
    "Another copy of this program is already running. Use that one, or close it first.";
constexpr char kUpdaterHeldByReport[] =
    "StaFwRpt.exe is reading the card: nothing was sent to it. Start this program again once the "
    "report shows the card.";
constexpr char kReportHeldByUpdater[] =
    "StaFwUpd.exe is running: nothing was asked of the card. Close it, then start this report "
    "again.";
constexpr char kReportHeldByReport[] =
    "Another copy of StaFwRpt.exe is reading the card: nothing was asked of the card. Start this "
    "report again once that copy shows the card.";
// The dialogs' captions, as their templates give them.
constexpr char kMainCaption[] = "WirelessLAN Station Firmware Update Utility";
constexpr char kReportCaption[] = "WirelessLAN Card Report";

enum class Holder { Updater, Report, Untold };
enum class Second { Updater, Report };

// What the second copy showed.
struct SecondRun {
    std::string text;            // the updater's box, or the report's verdict's first line
    std::string captionAwaited;  // the dialog the updater's box waited for
    int exitCode = -1;           // the updater's
    std::size_t requests = 99;   // what its card received
    report::ReadingState state = report::ReadingState::Read;
    std::size_t createdNames = 0;  // the mutexes it made
};

SecondRun RunSecond(Second kind, sim::NamedObjects& machine) {
    SecondRun run;
    if (kind == Second::Updater) {
        support::Program updater;
        updater.windows.RunOn(machine);
        updater.ui.OtherProcessDialogs([&](const std::string& caption) {
            run.captionAwaited = caption;
            return true;
        });
        run.exitCode = updater.RunProgram();
        run.requests = updater.card.trace().count();
        run.text = updater.ui.boxes().empty() ? "" : updater.ui.boxes()[0].text;
        run.createdNames = updater.windows.CallsTo(sim::Api::CreateMutexA).size();
        updater.windows.EndProcess();
        return run;
    }
    reporttest::Reading r;
    r.windows.RunOn(machine);
    r.Read();
    run.state = r.reading.state;
    run.requests = r.card.trace().count();
    report::FindingsText verdict;
    report::WriteVerdict(r.reading, verdict);
    const std::string_view text = verdict.view();
    run.text = std::string(text.substr(0, text.find("\r\n")));
    run.createdNames = r.windows.CallsTo(sim::Api::CreateMutexA).size();
    r.windows.EndProcess();
    return run;
}

// The holder holds the card while `second` runs.
SecondRun RunWhileHeld(Holder holder, Second second, sim::NamedObjects& machine) {
    SecondRun run;
    switch (holder) {
        case Holder::Updater: {
            support::Program updater;
            updater.windows.RunOn(machine);
            updater.ui.NextDialog(IDD_UPDATE_DIALOG)
                .Call([&](ui::headless::HeadlessToolkit&, ui::WindowHandle) {
                    run = RunSecond(second, machine);
                })
                .Click(IDC_CLOSE);
            EXPECT_EQ(updater.RunProgram(), 0);
            break;
        }
        case Holder::Report: {
            reporttest::Reading r;
            r.windows.RunOn(machine);
            // The first close comes after the last query, with the card held.
            bool ran = false;
            r.host.onClose = [&](sys::Handle) {
                if (!ran) {
                    ran = true;
                    run = RunSecond(second, machine);
                }
            };
            r.Read();
            EXPECT_EQ(r.reading.state, report::ReadingState::Read);
            r.windows.EndProcess();
            break;
        }
        case Holder::Untold: {
            // A holder of the card's mutex alone (an older copy).
            (void)machine.Open(program::kInstanceMutexName);
            run = RunSecond(second, machine);
            machine.Close(program::kInstanceMutexName);
            break;
        }
    }
    return run;
}

struct PairCase {
    const char* name;
    Holder holder;
    Second second;
    const char* text;
    const char* captionAwaited;  // the updater's wait
    report::ReadingState state;  // the report's
};

std::ostream& operator<<(std::ostream& out, const PairCase& c) {
    return out << c.name;
}

const PairCase kPairs[] = {
    {"the updater, held by the updater",
     Holder::Updater,
     Second::Updater,
     kUpdaterHeldByUpdater,
     kMainCaption,
     {}},
    {"the updater, held by the report",
     Holder::Report,
     Second::Updater,
     kUpdaterHeldByReport,
     kReportCaption,
     {}},
    {"the updater, held by a holder that cannot be told",
     Holder::Untold,
     Second::Updater,
     kUpdaterHeldByUpdater,
     kMainCaption,
     {}},
    {"the report, held by the updater", Holder::Updater, Second::Report, kReportHeldByUpdater,
     nullptr, report::ReadingState::UpdaterRunning},
    {"the report, held by the report", Holder::Report, Second::Report, kReportHeldByReport, nullptr,
     report::ReadingState::ReportRunning},
    {"the report, held by a holder that cannot be told", Holder::Untold, Second::Report,
     kReportHeldByUpdater, nullptr, report::ReadingState::UpdaterRunning},
};

class SecondCopy : public ::testing::TestWithParam<PairCase> {};

TEST_P(SecondCopy, NamesTheProgramThatHoldsTheCardAndSendsNothing) {
    const PairCase& c = GetParam();
    sim::NamedObjects machine;
    const SecondRun run = RunWhileHeld(c.holder, c.second, machine);
    EXPECT_EQ(run.text, c.text);
    EXPECT_EQ(run.requests, 0u);
    // The card's mutex alone: the holders' names are looked at, not made.
    EXPECT_EQ(run.createdNames, 1u);
    if (c.second == Second::Updater) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.captionAwaited, c.captionAwaited);
    } else {
        EXPECT_EQ(run.state, c.state);
    }
    EXPECT_EQ(machine.size(), 0u) << "a name outlived every copy";
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondCopy, ::testing::ValuesIn(kPairs),
                         [](const auto& info) { return std::to_string(info.index); });

// The name of its kind a program holds beside the card's, and its look at
// the others': opened and closed again, never made.
struct ClaimCase {
    const char* name;
    program::CardHolder self;
    const char* own;
};

TEST(CardHolder, EachProgramHoldsTheNameOfItsKindBesideTheCardsAndALookLeavesNoName) {
    const ClaimCase cases[] = {
        {"the updater", program::CardHolder::Updater, program::kUpdaterHolderMutexName},
        {"the report", program::CardHolder::Report, program::kReportHolderMutexName},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        sim::NamedObjects machine;
        card::CardModel card;
        sim::SimulatedWindows holder(card);
        holder.RunOn(machine);
        const program::InstanceClaim claim = program::ClaimInstanceMutex(holder, c.self);
        EXPECT_FALSE(claim.heldElsewhere);
        EXPECT_NE(claim.holderMutex, 0u);
        EXPECT_EQ(machine.size(), 2u);
        const auto made = holder.CallsTo(sim::Api::CreateMutexA);
        ASSERT_EQ(made.size(), 2u);
        EXPECT_EQ(made[0].name, program::kInstanceMutexName);
        EXPECT_EQ(made[1].name, c.own);
        EXPECT_TRUE(holder.CallsTo(sim::Api::OpenMutexA).empty());

        sim::SimulatedWindows looker(card);
        looker.RunOn(machine);
        EXPECT_EQ(program::FindCardHolder(looker), c.self);
        EXPECT_TRUE(looker.CallsTo(sim::Api::CreateMutexA).empty());
        EXPECT_EQ(looker.CallsTo(sim::Api::CloseHandle).size(), 1u);
        EXPECT_EQ(machine.size(), 2u);
        holder.EndProcess();
        EXPECT_EQ(machine.size(), 0u);
        EXPECT_EQ(program::FindCardHolder(looker), program::CardHolder::Unknown);
        EXPECT_EQ(machine.size(), 0u);
    }
}

// A holder's name that exists but may not be opened (another user's copy)
// tells nothing: the text of old.
TEST(CardHolder, ANameThatMayNotBeOpenedTellsNothing) {
    sim::NamedObjects machine;
    (void)machine.Open(program::kInstanceMutexName);
    (void)machine.Open(program::kReportHolderMutexName);
    support::Program updater;
    updater.windows.RunOn(machine);
    updater.windows.FailOpenMutex(sys::kErrorAccessDenied);
    EXPECT_EQ(updater.RunProgram(), 1);
    ASSERT_EQ(updater.ui.boxes().size(), 1u);
    EXPECT_EQ(updater.ui.boxes()[0].text, kUpdaterHeldByUpdater);
    updater.windows.EndProcess();
    EXPECT_EQ(machine.size(), 2u);
}

}  // namespace
