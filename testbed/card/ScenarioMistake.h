// A scenario's first mistake, as the card model words it: the line, the
// key, what is wrong and what the key takes. Both homes show these words
// (the driver's status line, the simulated Windows' scenario error), and
// so does the host tool that checks a scenario before a prefix is touched.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/FixedText.h"

namespace card {

struct ScenarioMistake {
    static constexpr std::size_t kCapacity = 400;
    using Text = text::FixedText<kCapacity>;
    int line = 0;  // 0: none
    Text text;

    // Starts the text: "line N: ".
    void Begin(int lineNumber);
    // A value as the user wrote it, in quotes, cut with "..." when long.
    void AppendQuoted(const char* value);
    // "1st", "2nd", "17th", ...
    void AppendOrdinal(std::uint32_t n);
};

// The number of single-character edits (an insertion, a deletion, a
// change, two neighbours swapped) that turn one key into the other; keys
// longer than kLongestKey compare as far apart as can be.
inline constexpr std::size_t kLongestKey = 48;
std::size_t KeyDistance(const char* a, const char* b);

}  // namespace card
