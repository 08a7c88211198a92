#include "testbed/card/RequestDelays.h"

#include "testbed/card/BytesAndText.h"
#include "testbed/card/ScenarioParsers.h"

namespace card {
namespace {

constexpr std::size_t kNoKind = RequestDelays::kOtherKind;

std::size_t OidKind(std::uint32_t oid) {
    std::size_t i = 0;
    for (const driver::OidInfo& info : driver::kOids) {
        if (info.oid == oid) {
            return i;
        }
        ++i;
    }
    return kNoKind;
}

std::size_t ParseKind(const char* word) {
    if (TextEquals(word, "bind")) {
        return RequestDelays::kBindKind;
    }
    if (TextEquals(word, "enum")) {
        return RequestDelays::kEnumKind;
    }
    for (const driver::OidInfo& info : driver::kOids) {
        if (TextEquals(word, info.name)) {
            return OidKind(info.oid);
        }
    }
    std::uint32_t oid = 0;
    return ParseNumber(word, oid) ? OidKind(oid) : kNoKind;
}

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

std::size_t RequestDelays::KindOf(std::uint32_t ioControlCode, bool hasHeader, std::uint32_t oid) {
    switch (ioControlCode) {
        case driver::IOCTL_BIND_ADAPTER:
            return kBindKind;
        case driver::IOCTL_ENUM_ADAPTERS:
            return kEnumKind;
        case driver::IOCTL_QUERY_OID:
        case driver::IOCTL_SET_OID:
            return hasHeader ? OidKind(oid) : kNoKind;
        default:
            return kNoKind;
    }
}

bool RequestDelays::Add(const char* text) {
    if (m_count == kCapacity || WordCount(text) != 2) {
        return false;
    }
    Words words(text);
    char target[64];
    char ms[16];
    if (!words.Next(target, sizeof target) || !words.Next(ms, sizeof ms)) {
        return false;
    }
    Delay delay{};
    char* at = target;
    while (*at != '\0' && *at != '@') {
        ++at;
    }
    if (*at == '@') {
        *at = '\0';
        if (!ParseNumber(at + 1, delay.occurrence) || delay.occurrence == 0) {
            return false;
        }
    }
    delay.kind = ParseKind(target);
    if (delay.kind == kNoKind || !ParseDelayMs(ms, delay.ms)) {
        return false;
    }
    m_delays[m_count++] = delay;
    return true;
}

std::uint32_t RequestDelays::Next(std::size_t kind, std::uint32_t otherwiseMs) {
    if (kind >= kKinds) {
        return otherwiseMs;
    }
    const std::uint32_t occurrence = ++m_seen[kind];
    // A line for this very request wins over one for every request of the
    // kind, wherever each stands.
    const Delay* every = nullptr;
    for (std::size_t i = 0; i < m_count; ++i) {
        const Delay& delay = m_delays[i];
        if (delay.kind != kind) {
            continue;
        }
        if (delay.occurrence == occurrence) {
            return delay.ms;
        }
        if (delay.occurrence == 0 && every == nullptr) {
            every = &delay;
        }
    }
    return every != nullptr ? every->ms : otherwiseMs;
}

}  // namespace card
