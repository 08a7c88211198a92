// Answers a real driver may give that the card's own never are: a scenario
// line "returned = REQUEST[@N] COUNT" hands back COUNT (any 32-bit value) as
// the byte count of a request that succeeded, instead of the card's own;
// "written = REQUEST[@N] BYTES" has the card write only the first BYTES bytes
// of its answer's data area (the whole buffer of an enumerate reply), so
// that the rest keeps what the caller's buffer held. REQUEST[@N]:
// RequestTarget.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testbed/card/RequestTarget.h"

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
        RequestTarget target;
        Rule rule;
        std::uint32_t value;
    };

    bool Add(const char* text, Rule rule);

    Entry m_entries[kCapacity] = {};
    std::size_t m_count = 0;
    RequestCounts m_seen;
};

}  // namespace card
