// Names as Windows compares them: registry keys, value names and device
// paths match without regard to the case of ASCII letters.
#pragma once

#include <algorithm>
#include <string_view>

namespace sim {

inline bool SameText(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace sim
