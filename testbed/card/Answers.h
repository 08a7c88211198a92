// Answers a real driver may give that the card's own never are: a scenario
// line "returned = REQUEST[@N] COUNT" hands back COUNT (any 32-bit value) as
// the byte count of a request that succeeded, instead of the card's own;
// "written = REQUEST[@N] BYTES" has the card write only the first BYTES bytes
// of its answer's data area (the whole buffer of an enumerate reply), so
// that the rest keeps what the caller's buffer held. REQUEST is an OID of
// the driver contract (a name or a number), "bind" (the Windows 9x bind
// request) or "enum" (the Windows 2000 enumerate request); @N the N-th such
// request since the driver started, counted from 1, every one without it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "driver/DriverContract.h"

namespace card {

// The kinds of request an answer rule can name.
enum class RequestKind : std::uint8_t { Oid, Bind, Enumerate };

// What the rules make of one request.
struct AnswerChange {
    bool replacesCount = false;
    std::uint32_t returned = 0;
    bool limitsBytes = false;
    std::uint32_t written = 0;
};

class AnswerRules {
public:
    static constexpr std::size_t kCapacity = 16;

    // Parse the value of a "returned" or "written" line; false when it is
    // malformed or the table is full.
    bool AddReturned(const char* text) { return Add(text, Rule::Returned); }
    bool AddWritten(const char* text) { return Add(text, Rule::Written); }
    // Counts a request of the kind (and OID) and answers what the rules
    // change of its answer.
    AnswerChange Next(RequestKind kind, std::uint32_t oid);

private:
    enum class Rule : std::uint8_t { Returned, Written };
    struct Entry {
        RequestKind kind;
        std::uint32_t oid;
        std::uint32_t occurrence;  // 0: every such request
        Rule rule;
        std::uint32_t value;
    };
    static constexpr std::size_t kOidCount = sizeof driver::kOids / sizeof driver::kOids[0];
    // The counters: one per OID of the contract, then bind and enum.
    static constexpr std::size_t kCounterCount = kOidCount + 2;

    bool Add(const char* text, Rule rule);
    static int CounterIndex(RequestKind kind, std::uint32_t oid);

    Entry m_entries[kCapacity] = {};
    std::size_t m_count = 0;
    std::uint32_t m_seen[kCounterCount] = {};
};

}  // namespace card
