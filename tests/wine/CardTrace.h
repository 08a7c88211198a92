// The virtual card's request trace (C:\vcard\trace.txt, one line per
// request), read from inside the prefix.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TracedRequest {
    std::string line;
    std::string device;
    std::uint32_t ioControlCode = 0;
    // 0 where the line has "-" (the enumerate request).
    std::uint32_t oid = 0;
    std::uint32_t length = 0;
    // A bind request's key field as the line has it ("0002\0"); empty
    // where the line has none.
    std::string key;
    std::uint32_t inSize = 0;
    std::uint32_t outSize = 0;
    bool ok = false;
};

class CardTrace {
public:
    // Remembers how far the trace goes now.
    void Mark();
    // The requests traced since the mark.
    std::vector<TracedRequest> SinceMark() const;
    // Whether the trace file could be read at the last look.
    bool readable() const { return m_readable; }

private:
    std::vector<std::string> Lines() const;

    std::size_t m_marked = 0;
    mutable bool m_readable = false;
};
