#include "report/ReportFixture.h"

#include <cstdio>

#include "support/ProductResources.h"
#include "testbed/card/Trace.h"

namespace reporttest {

std::string TraceText(const card::CardModel& card) {
    std::string text;
    char line[512];
    for (std::size_t i = 0; i < card.trace().kept(); ++i) {
        card::FormatTraceLine(card.trace()[i], i + 1, line, sizeof line);
        text += line;
    }
    return text;
}

void ApplyScenario(sim::SimulatedWindows& windows, std::string_view scenario) {
    ASSERT_EQ(windows.ApplyScenario(scenario), 0) << windows.scenarioError() << "\n" << scenario;
}

Reading::Reading() : ui(support::ProductResources()) {}

}  // namespace reporttest
