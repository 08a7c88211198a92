// The requests a scenario line can name, as "REQUEST[@N]": REQUEST is an OID
// of the driver contract (its name or its number), "bind" (the Windows 9x
// bind request) or "enum" (the Windows 2000 enumerate request); @N the N-th
// such request since the driver started, counted from 1, every one without
// it. One parser and one count for every key that names requests (delay,
// returned, written).
#pragma once

#include <cstddef>
#include <cstdint>

#include "driver/DriverContract.h"

namespace card {

// The kinds of request: the contract's OIDs in the order of its table, then
// the two requests that carry no OID of their own.
struct RequestKinds {
    static constexpr std::size_t kOids = sizeof driver::kOids / sizeof driver::kOids[0];
    static constexpr std::size_t kBind = kOids;
    static constexpr std::size_t kEnum = kOids + 1;
    static constexpr std::size_t kCount = kOids + 2;
    // No kind a line can name: an OID outside the contract, another code.
    static constexpr std::size_t kNone = kCount;

    static std::size_t OfOid(std::uint32_t oid);
    // A request as it reaches the driver: its I/O control code, and the OID
    // of its header (0 without one).
    static std::size_t Of(std::uint32_t ioControlCode, bool hasHeader, std::uint32_t oid);
};

struct RequestTarget {
    std::size_t kind = RequestKinds::kNone;
    std::uint32_t occurrence = 0;  // 0: every request of the kind

    // Whether it names the occurrence-th request of the kind.
    bool Names(std::size_t requestKind, std::uint32_t requestOccurrence) const {
        return kind == requestKind && (occurrence == 0 || occurrence == requestOccurrence);
    }
};

// Parses "REQUEST[@N]" (cutting the word at its '@'); false when it names no
// request or N is not a number from 1 up.
bool ParseRequestTarget(char* word, RequestTarget& target);

class Words;

// The start of every line that names requests: the words REQUEST[@N] and
// the first of the line's own, into `first`; false when either is missing
// or the first names no request.
bool ParseRequestLine(Words& words, RequestTarget& target, char* first, std::size_t firstCapacity);

// How many requests of each kind have been counted.
class RequestCounts {
public:
    // Counts one and answers its occurrence; 0 for no kind a line can name.
    std::uint32_t Count(std::size_t kind) {
        return kind < RequestKinds::kCount ? ++m_seen[kind] : 0;
    }

private:
    std::uint32_t m_seen[RequestKinds::kCount] = {};
};

}  // namespace card
