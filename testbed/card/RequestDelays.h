// A card at a real card's pace: how long it takes to answer requests of a
// kind. A scenario line "delay = REQUEST[@N] MS" adds one (REQUEST[@N]:
// RequestTarget.h); MS the milliseconds, at most a minute. A request that no
// line names takes the card's delay for every request (request_delay_ms).
#pragma once

#include <cstddef>
#include <cstdint>

#include "testbed/card/RequestTarget.h"

namespace card {

class RequestDelays {
public:
    static constexpr std::size_t kCapacity = 16;
    // The caller's thread waits meanwhile.
    static constexpr std::uint32_t kMaxMs = 60000;

    // Parses the value of a "delay" line; false when it is malformed or the
    // table is full.
    bool Add(const char* text);
    // Counts a request of the kind (RequestKinds) and answers how long it
    // takes: the line for this occurrence, else the first for every request
    // of the kind, else `otherwiseMs`.
    std::uint32_t Next(std::size_t kind, std::uint32_t otherwiseMs);

private:
    struct Delay {
        RequestTarget target;
        std::uint32_t ms;
    };
    Delay m_delays[kCapacity] = {};
    std::size_t m_count = 0;
    RequestCounts m_seen;
};

// A scenario's delay value: a number of milliseconds, at most a minute.
bool ParseDelayMs(const char* text, std::uint32_t& ms);

}  // namespace card
