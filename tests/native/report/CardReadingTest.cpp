// What the report sends the card and when: the updater's discovery, the four
// queries and nothing else, never while the updater runs, and with the
// updater's mutex held throughout.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "program/SingleInstance.h"
#include "report/QueryOnlySystem.h"
#include "report/ReportFixture.h"
#include "res/resource.h"
#include "support/ProgramFixture.h"
#include "testbed/windows/NamedObjects.h"

namespace {

using reporttest::Reading;
using reporttest::TraceText;

// The requests the report may send, as the card's trace writes them: the
// 9x bind, the 2000 enumerate, and the four queries (codes from the driver's
// request table).
const std::regex kAllowedLine(
    "[0-9]+ [a-z0-9-]+ (ioctl=0x80000020 oid=0x00000000 length=100 key=.*|"
    "ioctl=0x80000024 oid=- length=- |"
    "ioctl=0x80000000 oid=0x(ffffff6d|ffffff6f|0001010d|ffffff68) ).*");

struct FamilyCase {
    const char* name;
    const char* scenario;
    const char* queriesOn;  // the device of the four queries
};

const FamilyCase kFamilies[] = {
    {"Windows 2000", "windows = win2k\n", "w2k-adapter"},
    {"Windows NT 4.0", "windows = nt40\n", "nt"},
    {"Windows 98, card key 0001", "windows = win98\nbind_key = 0001\n", "vxd"},
    {"Windows 98, card not bound", "windows = win98\nbind_match = unbound\n", nullptr},
    {"Windows 2000, no adapter device", "windows = win2k\nw2k_adapter = absent\n", nullptr},
};

TEST(CardReading, SendsTheDiscoverysRequestsAndTheFourQueriesOnly) {
    for (const FamilyCase& c : kFamilies) {
        SCOPED_TRACE(c.name);
        Reading r;
        reporttest::ApplyScenario(r.windows, c.scenario);
        r.Read();
        const std::string trace = TraceText(r.card);
        std::size_t queries = 0;
        for (std::size_t at = 0; at < trace.size();) {
            const std::size_t end = trace.find('\n', at);
            const std::string line = trace.substr(at, end - at);
            EXPECT_TRUE(std::regex_match(line, kAllowedLine)) << line;
            queries += line.find("ioctl=0x80000000") != std::string::npos ? 1 : 0;
            at = end + 1;
        }
        if (c.queriesOn == nullptr) {
            EXPECT_EQ(r.reading.state, report::ReadingState::NoAdapter);
            EXPECT_EQ(queries, 0u);
            continue;
        }
        EXPECT_EQ(r.reading.state, report::ReadingState::Read);
        EXPECT_EQ(queries, 4u);
        EXPECT_NE(trace.find(std::string(c.queriesOn) + " ioctl=0x80000000 oid=0xffffff68"),
                  std::string::npos);
        EXPECT_TRUE(r.ui.boxes().empty());
    }
}

TEST(CardReading, WritesDownDiscoverysMessagesInsteadOfShowingThem) {
    Reading r;
    // Every bind answered without the bound count: the updater shows 100
    // boxes, then "Binding fail..." and ends.
    reporttest::ApplyScenario(r.windows, "windows = win98\nbind_match = unbound\n");
    r.Read();
    EXPECT_TRUE(r.ui.boxes().empty());
    ASSERT_EQ(r.reading.messageCount, 1u);
    EXPECT_STREQ(r.reading.messages[0].text, "Make sure the wireless card is inserted..");
    EXPECT_EQ(r.reading.messages[0].count, 100u);
    EXPECT_STREQ(r.reading.outcome.failure, "Binding fail...");
}

TEST(CardReading, ClosesEveryHandleItOpenedTheMutexesLast) {
    Reading r;
    r.Read();
    // The 2000 control device, the adapter's device, the card's mutex, the
    // name of the report's kind.
    ASSERT_EQ(r.host.closed.size(), 4u);
    EXPECT_EQ(r.host.closed[0], r.reading.exchange.opens[0].handle);
    EXPECT_EQ(r.host.closed[1], r.reading.exchange.opens[1].handle);
    const auto mutexes = r.windows.CallsTo(sim::Api::CreateMutexA);
    ASSERT_EQ(mutexes.size(), 2u);
    EXPECT_EQ(mutexes[0].name, program::kInstanceMutexName);
    EXPECT_EQ(mutexes[1].name, program::kReportHolderMutexName);
    EXPECT_EQ(r.host.closed[2], mutexes[0].result);
    EXPECT_EQ(r.host.closed[3], mutexes[1].result);
}

TEST(CardReading, AsksNothingOfTheCardWhileTheUpdaterRuns) {
    sim::NamedObjects machine;
    card::CardModel otherCard;
    sim::SimulatedWindows updater(otherCard);
    updater.RunOn(machine);
    ASSERT_FALSE(program::AnotherCopyIsRunning(updater).running);

    Reading r;
    r.windows.RunOn(machine);
    r.Read();
    EXPECT_EQ(r.reading.state, report::ReadingState::UpdaterRunning);
    EXPECT_EQ(r.card.trace().count(), 0u);
    EXPECT_TRUE(r.windows.CallsTo(sim::Api::CreateFileA).empty());
    r.windows.EndProcess();
}

TEST(CardReading, AnUpdaterStartedWhileItQueriesSendsNothing) {
    sim::NamedObjects machine;
    Reading r;
    r.windows.RunOn(machine);
    int updaterExit = -1;
    std::size_t updaterRequests = 99;
    std::string updaterBox;
    std::size_t reportQueriesBefore = 0;
    // The first close comes after the last query and before the mutex's.
    r.host.onClose = [&](sys::Handle) {
        if (updaterExit != -1) {
            return;
        }
        reportQueriesBefore = r.card.trace().count();
        support::Program updater;
        updater.windows.RunOn(machine);
        updaterExit = updater.RunProgram();
        updaterRequests = updater.card.trace().count();
        if (!updater.ui.boxes().empty()) {
            updaterBox = updater.ui.boxes()[0].text;
        }
    };
    r.Read();
    EXPECT_EQ(reportQueriesBefore, 5u);  // the enumerate and the four queries
    EXPECT_EQ(updaterExit, 1);
    EXPECT_EQ(updaterRequests, 0u);
    EXPECT_EQ(updaterBox,
              "StaFwRpt.exe is reading the card: nothing was sent to it. Start this program again "
              "once the report shows the card.");
}

TEST(QueryOnlySystem, StopsEveryOtherRequestBeforeTheDriver) {
    struct Case {
        std::uint32_t ioControlCode;
        std::uint32_t oid;
    };
    // A set of each kind the download and the apply send, and a query that
    // is not one of the four.
    const Case cases[] = {
        {0x80000004, 0xFFFFFF5B}, {0x80000004, 0xFFFFFF67}, {0x80000004, 0xFFFFFF66},
        {0x80000004, 0xFFFFFF5A}, {0x80000004, 0xFFFFFF9F}, {0x80000000, 0xFFFFFF65},
        {0x80000028, 0xFFFFFF6D},
    };
    card::CardModel card;
    sim::SimulatedWindows windows(card);
    ASSERT_EQ(windows.ApplyScenario("windows = nt40\n"), 0);
    report::CardExchange exchange;
    report::QueryOnlySystem system(windows, exchange);
    const sys::Handle device = system.CreateFileA("\\\\.\\prt11nt", 0xC0000000u, 0, 3, 0x40000000u);
    ASSERT_NE(device, sys::kInvalidHandleValue);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oid);
        std::uint8_t block[8200] = {};
        for (int i = 0; i < 4; ++i) {
            block[i] = static_cast<std::uint8_t>(c.oid >> (8 * i));
        }
        block[4] = 100;
        std::uint32_t returned = 0;
        EXPECT_FALSE(system.DeviceIoControl(device, c.ioControlCode, block, sizeof block, block,
                                            sizeof block, &returned));
        EXPECT_EQ(system.GetLastError(), 1u);  // ERROR_INVALID_FUNCTION
    }
    EXPECT_EQ(card.trace().count(), 0u);
    EXPECT_EQ(exchange.blocked, std::size(cases));
}

}  // namespace
