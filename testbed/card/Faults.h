// Fault injection: requests that the card answers wrongly on purpose, by
// OID and occurrence. A scenario line "fault = OID[@N] ACTION" adds one:
// OID[@N] as RequestTarget.h has it, an OID of the contract only; ACTION "refuse [ERROR]" fails the
// request with the Win32 error code (default: the card's refusal error), "invalid" answers a query
// with 0xFFFFFFFF bytes, "nonzero" answers with byte 0 of the data area not zero (a refused check).
#pragma once

#include <cstddef>
#include <cstdint>

#include "testbed/card/RequestTarget.h"

namespace card {

enum class FaultAction : std::uint8_t { Refuse, Invalid, Nonzero };

struct Fault {
    std::uint32_t oid;
    std::uint32_t occurrence;  // 0: every request with the OID
    FaultAction action;
    std::uint32_t error;  // 0: the card's refusal error
};

class Faults {
public:
    static constexpr std::size_t kCapacity = 16;

    // Parses the value of a "fault" line; false when it is malformed or the
    // table is full.
    bool Add(const char* text);
    void Clear() { m_count = 0; }
    // Counts a request with the OID and answers the fault it meets, if any.
    const Fault* Next(std::uint32_t oid);

private:
    Fault m_faults[kCapacity] = {};
    std::size_t m_count = 0;
    RequestCounts m_seen;
};

}  // namespace card
