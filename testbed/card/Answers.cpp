#include "testbed/card/Answers.h"

#include "testbed/card/BytesAndText.h"
#include "testbed/card/ScenarioParsers.h"

namespace card {
namespace {

constexpr char kBindWord[] = "bind";
constexpr char kEnumWord[] = "enum";

bool ParseRequest(const char* word, RequestKind& kind, std::uint32_t& oid) {
    oid = 0;
    if (TextEquals(word, kBindWord)) {
        kind = RequestKind::Bind;
        return true;
    }
    if (TextEquals(word, kEnumWord)) {
        kind = RequestKind::Enumerate;
        return true;
    }
    kind = RequestKind::Oid;
    for (const driver::OidInfo& info : driver::kOids) {
        if (TextEquals(word, info.name)) {
            oid = info.oid;
            return true;
        }
    }
    return ParseNumber(word, oid) && driver::FindOid(oid) != nullptr;
}

}  // namespace

int AnswerRules::CounterIndex(RequestKind kind, std::uint32_t oid) {
    switch (kind) {
        case RequestKind::Bind:
            return static_cast<int>(kOidCount);
        case RequestKind::Enumerate:
            return static_cast<int>(kOidCount) + 1;
        case RequestKind::Oid:
            break;
    }
    int i = 0;
    for (const driver::OidInfo& info : driver::kOids) {
        if (info.oid == oid) {
            return i;
        }
        ++i;
    }
    return -1;
}

bool AnswerRules::Add(const char* text, Rule rule) {
    if (m_count == kCapacity) {
        return false;
    }
    Words words(text);
    char target[64];
    char value[16];
    char extra[2];
    if (!words.Next(target, sizeof target) || !words.Next(value, sizeof value) ||
        words.Next(extra, sizeof extra)) {
        return false;
    }
    Entry entry{};
    entry.rule = rule;
    char* at = target;
    while (*at != '\0' && *at != '@') {
        ++at;
    }
    if (*at == '@') {
        *at = '\0';
        if (!ParseNumber(at + 1, entry.occurrence) || entry.occurrence == 0) {
            return false;
        }
    }
    if (!ParseRequest(target, entry.kind, entry.oid) || !ParseNumber(value, entry.value)) {
        return false;
    }
    // A bind request's answer carries no bytes of the card's.
    if (rule == Rule::Written && entry.kind == RequestKind::Bind) {
        return false;
    }
    m_entries[m_count++] = entry;
    return true;
}

AnswerChange AnswerRules::Next(RequestKind kind, std::uint32_t oid) {
    AnswerChange change;
    const int index = CounterIndex(kind, oid);
    if (index < 0) {
        return change;
    }
    const std::uint32_t occurrence = ++m_seen[index];
    for (std::size_t i = 0; i < m_count; ++i) {
        const Entry& entry = m_entries[i];
        if (entry.kind != kind || entry.oid != oid ||
            (entry.occurrence != 0 && entry.occurrence != occurrence)) {
            continue;
        }
        // The first line that matches decides, for each of the two.
        if (entry.rule == Rule::Returned && !change.replacesCount) {
            change.replacesCount = true;
            change.returned = entry.value;
        } else if (entry.rule == Rule::Written && !change.limitsBytes) {
            change.limitsBytes = true;
            change.written = entry.value;
        }
    }
    return change;
}

}  // namespace card
