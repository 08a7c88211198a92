// A card at a real card's pace: how long it takes to answer requests of a
// kind. A scenario line "delay = REQUEST[@N] MS" adds one: REQUEST is an
// OID name of the driver contract or its number, or "bind" (the Windows 9x
// bind request) or "enum" (the Windows 2000 enumerate request); @N the N-th
// such request (counted from 1 since the driver started), every one
// without it; MS the milliseconds, at most a minute. A request that no line
// names takes the card's delay for every request (request_delay_ms).
#pragma once

#include <cstddef>
#include <cstdint>

#include "driver/DriverContract.h"

namespace card {

class RequestDelays {
public:
    static constexpr std::size_t kCapacity = 16;
    // The caller's thread waits meanwhile.
    static constexpr std::uint32_t kMaxMs = 60000;

    // The kinds a line can name: the contract's OIDs, in the order of its
    // list, then the two requests that carry no OID of their own.
    static constexpr std::size_t kOidKinds = sizeof driver::kOids / sizeof driver::kOids[0];
    static constexpr std::size_t kBindKind = kOidKinds;
    static constexpr std::size_t kEnumKind = kOidKinds + 1;
    static constexpr std::size_t kKinds = kOidKinds + 2;
    // No kind a line can name: an OID outside the contract, another code.
    static constexpr std::size_t kOtherKind = kKinds;

    // The kind of a request as it reaches the driver: its I/O control code,
    // and the OID of its header (0 without one).
    static std::size_t KindOf(std::uint32_t ioControlCode, bool hasHeader, std::uint32_t oid);

    // Parses the value of a "delay" line; false when it is malformed or the
    // table is full.
    bool Add(const char* text);
    // Counts a request of the kind and answers how long it takes: the line
    // for this occurrence, else the first for every request of the kind,
    // else `otherwiseMs`.
    std::uint32_t Next(std::size_t kind, std::uint32_t otherwiseMs);

private:
    struct Delay {
        std::size_t kind;
        std::uint32_t occurrence;  // 0: every request of the kind
        std::uint32_t ms;
    };
    Delay m_delays[kCapacity] = {};
    std::size_t m_count = 0;
    std::uint32_t m_seen[kKinds] = {};
};

// A scenario's delay value: a number of milliseconds, at most a minute.
bool ParseDelayMs(const char* text, std::uint32_t& ms);

}  // namespace card
