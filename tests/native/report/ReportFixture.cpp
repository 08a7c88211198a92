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

namespace {

std::string_view Trim(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t\r") - begin + 1);
}

std::string HexBytes(std::string_view hex) {
    std::string bytes;
    unsigned value = 0;
    int digits = 0;
    for (char c : hex) {
        if (c == ' ') {
            continue;
        }
        value = value * 16 + static_cast<unsigned>(std::stoi(std::string(1, c), nullptr, 16));
        if (++digits == 2) {
            bytes += static_cast<char>(value);
            value = 0;
            digits = 0;
        }
    }
    return bytes;
}

}  // namespace

void ApplyScenario(sim::SimulatedWindows& windows, std::string_view scenario) {
    ASSERT_EQ(windows.ApplyScenario(scenario), 0) << scenario;
    bool cleared = false;
    while (!scenario.empty()) {
        const std::size_t end = scenario.find('\n');
        const std::string_view line = Trim(scenario.substr(0, end));
        scenario = end == std::string_view::npos ? std::string_view{} : scenario.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = Trim(line.substr(0, equals));
        if (key != "net_class_key" && key != "net_class_key_hex") {
            continue;
        }
        if (!cleared) {
            windows.ClearNetClass();
            cleared = true;
        }
        const std::string_view rest = Trim(line.substr(equals + 1));
        const std::size_t blank = rest.find(' ');
        const std::string_view name = rest.substr(0, blank);
        const std::string_view value =
            blank == std::string_view::npos ? std::string_view{} : Trim(rest.substr(blank));
        if (key == "net_class_key_hex") {
            const std::string bytes = HexBytes(value);
            windows.AddNetClassKey(name, bytes);
        } else {
            windows.AddNetClassKey(name, std::string(value) + '\0');
        }
    }
}

Reading::Reading() : ui(support::ProductResources()) {}

}  // namespace reporttest
