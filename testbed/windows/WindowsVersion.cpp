#include "testbed/windows/WindowsVersion.h"

namespace sim {
namespace {

constexpr std::string_view kWindowsKey = "windows";
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trim(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(kBlanks);
    if (begin == std::string_view::npos) {
        return {};
    }
    const std::size_t end = text.find_last_not_of(kBlanks);
    return text.substr(begin, end - begin + 1);
}

}  // namespace

const OsVersion* FindWindowsVersion(std::string_view name) {
    for (const NamedVersion& entry : kWindowsVersions) {
        if (entry.name == name) {
            return &entry.version;
        }
    }
    return nullptr;
}

int FindWindowsSetting(std::string_view scenario, OsVersion& found) {
    int lineNumber = 0;
    while (!scenario.empty()) {
        ++lineNumber;
        const std::size_t end = scenario.find('\n');
        const std::string_view line = Trim(scenario.substr(0, end));
        scenario = end == std::string_view::npos ? std::string_view{} : scenario.substr(end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || Trim(line.substr(0, equals)) != kWindowsKey) {
            continue;  // the card's lines are the card's to judge
        }
        const OsVersion* version = FindWindowsVersion(Trim(line.substr(equals + 1)));
        if (version == nullptr) {
            return lineNumber;
        }
        found = *version;
    }
    return 0;
}

}  // namespace sim
