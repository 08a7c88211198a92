// The card's record of every request it received.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testbed/card/Settings.h"

namespace card {

struct TraceEntry {
    Device device;
    std::uint32_t ioControlCode;
    bool hasHeader;  // OID and length were read from a request block
    std::uint32_t oid;
    std::uint32_t length;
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
