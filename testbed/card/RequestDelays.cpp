#include "testbed/card/RequestDelays.h"

#include "testbed/card/BytesAndText.h"
#include "testbed/card/ScenarioParsers.h"

namespace card {
namespace {

// Blank-separated words of any length.
std::size_t WordCount(const char* text) {
    std::size_t words = 0;
    for (bool inWord = false; *text != '\0'; ++text) {
        const bool blank = IsBlank(*text);
        words += !blank && !inWord ? 1 : 0;
        inWord = !blank;
    }
    return words;
}

}  // namespace

bool ParseDelayMs(const char* text, std::uint32_t& ms) {
    std::uint32_t value = 0;
    if (!ParseNumber(text, value) || value > RequestDelays::kMaxMs) {
        return false;
    }
    ms = value;
    return true;
}

bool RequestDelays::Add(const char* text) {
    if (m_count == kCapacity || WordCount(text) != 2) {
        return false;
    }
    Words words(text);
    char ms[16];
    Delay delay{};
    if (!ParseRequestLine(words, delay.target, ms, sizeof ms) || !ParseDelayMs(ms, delay.ms)) {
        return false;
    }
    m_delays[m_count++] = delay;
    return true;
}

std::uint32_t RequestDelays::Next(std::size_t kind, std::uint32_t otherwiseMs) {
    const std::uint32_t occurrence = m_seen.Count(kind);
    if (occurrence == 0) {
        return otherwiseMs;
    }
    // A line for this very request wins over one for every request of the
    // kind, wherever each stands.
    const Delay* every = nullptr;
    for (std::size_t i = 0; i < m_count; ++i) {
        const Delay& delay = m_delays[i];
        if (!delay.target.Names(kind, occurrence)) {
            continue;
        }
        if (delay.target.occurrence != 0) {
            return delay.ms;
        }
        if (every == nullptr) {
            every = &delay;
        }
    }
    return every != nullptr ? every->ms : otherwiseMs;
}

}  // namespace card
