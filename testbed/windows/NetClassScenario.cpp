#include "testbed/windows/NetClassScenario.h"

#include <cctype>

namespace sim {
namespace {

constexpr std::string_view kTextKey = "net_class_key";
constexpr std::string_view kHexKey = "net_class_key_hex";

bool Blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && Blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && Blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool NameCanBeCarried(std::string_view name) {
    for (char c : name) {
        if (c < '!' || c > '~' || c == '\\' || c == '[' || c == ']') {
            return false;
        }
    }
    return true;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

bool HexBytes(std::string_view text, std::string& bytes) {
    std::string digits;
    for (char c : text) {
        if (!Blank(c)) {
            digits += c;
        }
    }
    if (digits.size() % 2 != 0) {
        return false;
    }
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        if (std::isxdigit(static_cast<unsigned char>(digits[i])) == 0 ||
            std::isxdigit(static_cast<unsigned char>(digits[i + 1])) == 0) {
            return false;
        }
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    }
    return true;
}

}  // namespace

NetClassScenario ReadNetClassScenario(std::string_view scenario) {
    NetClassScenario result;
    std::string previous;
    int number = 0;
    while (!scenario.empty()) {
        ++number;
        const std::size_t end = scenario.find('\n');
        std::string_view line = scenario.substr(0, end);
        scenario = end == std::string_view::npos ? std::string_view{} : scenario.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        line = TrimBlanks(line);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = TrimBlanks(line.substr(0, equals));
        if (key != kTextKey && key != kHexKey) {
            continue;
        }
        result.any = true;
        const std::string_view rest = TrimBlanks(line.substr(equals + 1));
        std::size_t nameEnd = 0;
        while (nameEnd < rest.size() && !Blank(rest[nameEnd])) {
            ++nameEnd;
        }
        const std::string_view name = rest.substr(0, nameEnd);
        const std::string_view value = TrimBlanks(rest.substr(nameEnd));
        const std::string where = "line " + std::to_string(number) + ": " + std::string(key);
        auto refuse = [&](const std::string& why) {
            result.badLine = number;
            result.error = where;
            result.error += ": ";
            result.error += why;
            return result;
        };
        if (name.empty()) {
            return refuse("no key name");
        }
        if (!NameCanBeCarried(name)) {
            return refuse(std::string(name) +
                          ": a key name is printable ASCII without a blank, backslash or bracket");
        }
        if (!previous.empty() && !(Upper(name) > Upper(previous))) {
            return refuse(std::string(name) + " after " + previous +
                          ": the subkeys come in the order Wine enumerates them, by name");
        }
        previous = std::string(name);
        NetClassEntry entry;
        entry.name = std::string(name);
        if (key == kHexKey) {
            if (!HexBytes(value, entry.deviceVxDs)) {
                return refuse(std::string(value) + ": not hex bytes");
            }
            entry.hasValue = true;
            entry.binary = true;
        } else if (!value.empty()) {
            entry.deviceVxDs = std::string(value) + '\0';
            entry.hasValue = true;
        }
        result.keys.push_back(std::move(entry));
    }
    return result;
}

}  // namespace sim
