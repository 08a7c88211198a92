#include "testbed/card/Faults.h"

#include "testbed/card/BytesAndText.h"
#include "testbed/card/ScenarioParsers.h"

namespace card {

bool Faults::Add(const char* text) {
    if (m_count == kCapacity) {
        return false;
    }
    Words words(text);
    char action[16];
    Fault fault{};
    RequestTarget request;
    // Only the contract's OIDs: the bind and enumerate requests carry none.
    if (!ParseRequestLine(words, request, action, sizeof action) ||
        request.kind >= RequestKinds::kOids) {
        return false;
    }
    fault.oid = driver::kOids[request.kind].oid;
    fault.occurrence = request.occurrence;
    if (TextEquals(action, "refuse")) {
        fault.action = FaultAction::Refuse;
        char error[16];
        if (words.Next(error, sizeof error) && !ParseNumber(error, fault.error)) {
            return false;
        }
    } else if (TextEquals(action, "invalid")) {
        fault.action = FaultAction::Invalid;
    } else if (TextEquals(action, "nonzero")) {
        fault.action = FaultAction::Nonzero;
    } else {
        return false;
    }
    char extra[2];
    if (words.Next(extra, sizeof extra)) {
        return false;
    }
    m_faults[m_count++] = fault;
    return true;
}

const Fault* Faults::Next(std::uint32_t oid) {
    const std::uint32_t occurrence = m_seen.Count(RequestKinds::OfOid(oid));
    if (occurrence == 0) {
        return nullptr;
    }
    for (std::size_t i = 0; i < m_count; ++i) {
        const Fault& fault = m_faults[i];
        if (fault.oid == oid && (fault.occurrence == 0 || fault.occurrence == occurrence)) {
            return &fault;
        }
    }
    return nullptr;
}

}  // namespace card
