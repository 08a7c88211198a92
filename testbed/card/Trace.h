// The card's record of every request it received.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testbed/card/Settings.h"

namespace card {

struct TraceEntry {
    // What a bind request's data area shows of the key it names: its bytes
    // up to and with the first zero, at most this many.
    static constexpr std::size_t kBindKeyShown = 8;

    Device device;
    std::uint32_t ioControlCode;
    bool hasHeader;  // OID and length were read from a request block
    std::uint32_t oid;
    std::uint32_t length;
    // A bind request with a data area: the start of that area.
    std::uint8_t bindKey[kBindKeyShown];
    std::uint8_t bindKeyLength;  // 0: no bind request, or no data area
    std::uint32_t inSize;
    std::uint32_t outSize;
    bool ok;
    std::uint32_t error;
    std::uint32_t returned;
};

class Trace {
public:
    static constexpr std::size_t kCapacity = 1024;

    void Add(const TraceEntry& entry) {
        if (m_count < kCapacity) {
            m_entries[m_count] = entry;
        }
        ++m_count;
    }
    void Clear() { m_count = 0; }
    // Requests received; entries past kCapacity are counted, not kept.
    std::size_t count() const { return m_count; }
    std::size_t kept() const { return m_count < kCapacity ? m_count : kCapacity; }
    const TraceEntry& operator[](std::size_t i) const { return m_entries[i]; }

private:
    TraceEntry m_entries[kCapacity] = {};
    std::size_t m_count = 0;
};

// One line of text for an entry, as documented in docs/virtual-card.md,
// ended by '\n' and a zero. Answers the length without the zero.
std::size_t FormatTraceLine(const TraceEntry& entry, std::size_t sequence, char* out,
                            std::size_t capacity);

}  // namespace card
