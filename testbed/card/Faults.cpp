#include "testbed/card/Faults.h"

#include "driver/DriverContract.h"
#include "testbed/card/BytesAndText.h"
#include "testbed/card/ScenarioParsers.h"

namespace card {
namespace {

int OidIndex(std::uint32_t oid) {
    int i = 0;
    for (const driver::OidInfo& info : driver::kOids) {
        if (info.oid == oid) {
            return i;
        }
        ++i;
    }
    return -1;
}

bool ParseOid(const char* word, std::uint32_t& oid) {
    for (const driver::OidInfo& info : driver::kOids) {
        if (TextEquals(word, info.name)) {
            oid = info.oid;
            return true;
        }
    }
    return ParseNumber(word, oid) && OidIndex(oid) >= 0;
}

}  // namespace

bool Faults::Add(const char* text) {
    if (m_count == kCapacity) {
        return false;
    }
    Words words(text);
    char target[64];
    char action[16];
    if (!words.Next(target, sizeof target) || !words.Next(action, sizeof action)) {
        return false;
    }
    Fault fault{};
    char* at = target;
    while (*at != '\0' && *at != '@') {
        ++at;
    }
    if (*at == '@') {
        *at = '\0';
        if (!ParseNumber(at + 1, fault.occurrence) || fault.occurrence == 0) {
            return false;
        }
    }
    if (!ParseOid(target, fault.oid)) {
        return false;
    }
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
    const int index = OidIndex(oid);
    if (index < 0) {
        return nullptr;
    }
    const std::uint32_t occurrence = ++m_seen[index];
    for (std::size_t i = 0; i < m_count; ++i) {
        const Fault& fault = m_faults[i];
        if (fault.oid == oid && (fault.occurrence == 0 || fault.occurrence == occurrence)) {
            return &fault;
        }
    }
    return nullptr;
}

}  // namespace card
