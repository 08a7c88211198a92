#include "testbed/card/ScenarioMistake.h"

#include "testbed/card/BytesAndText.h"

namespace card {
namespace {

// A value longer than this is quoted by its beginning.
constexpr std::size_t kQuotedCharacters = 40;
constexpr std::size_t kFarApart = static_cast<std::size_t>(-1);

std::size_t Smallest(std::size_t a, std::size_t b) {
    return a < b ? a : b;
}

}  // namespace

void ScenarioMistake::Begin(int lineNumber) {
    line = lineNumber;
    text.Clear();
    text.Append("line ").AppendDecimal(lineNumber).Append(": ");
}

void ScenarioMistake::AppendQuoted(const char* value) {
    const std::size_t length = TextLength(value);
    text.Append("\"");
    if (length <= kQuotedCharacters) {
        text.Append(value);
    } else {
        text.Append(std::string_view(value, kQuotedCharacters)).Append("...");
    }
    text.Append("\"");
}

void ScenarioMistake::AppendOrdinal(std::uint32_t n) {
    text.AppendDecimal(static_cast<std::int32_t>(n));
    const std::uint32_t tens = n % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        suffix = n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
    }
    text.Append(suffix);
}

// The optimal string alignment distance, over three rows of a fixed size.
std::size_t KeyDistance(const char* a, const char* b) {
    const std::size_t m = TextLength(a);
    const std::size_t n = TextLength(b);
    if (m > kLongestKey || n > kLongestKey) {
        return kFarApart;
    }
    std::size_t before[kLongestKey + 1];
    std::size_t previous[kLongestKey + 1];
    std::size_t current[kLongestKey + 1];
    for (std::size_t j = 0; j <= n; ++j) {
        previous[j] = j;
        before[j] = j;
    }
    for (std::size_t i = 1; i <= m; ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= n; ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            std::size_t best = Smallest(previous[j] + 1, current[j - 1] + 1);
            best = Smallest(best, previous[j - 1] + change);
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                best = Smallest(best, before[j - 2] + 1);
            }
            current[j] = best;
        }
        for (std::size_t j = 0; j <= n; ++j) {
            before[j] = previous[j];
            previous[j] = current[j];
        }
    }
    return previous[n];
}

}  // namespace card
