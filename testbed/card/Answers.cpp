#include "testbed/card/Answers.h"

#include "testbed/card/BytesAndText.h"
#include "testbed/card/ScenarioParsers.h"

namespace card {

bool AnswerRules::Add(const char* text, Rule rule) {
    if (m_count == kCapacity) {
        return false;
    }
    Words words(text);
    char value[16];
    char extra[2];
    Entry entry{};
    entry.rule = rule;
    if (!ParseRequestLine(words, entry.target, value, sizeof value) ||
        words.Next(extra, sizeof extra) || !ParseNumber(value, entry.value)) {
        return false;
    }
    // A bind request's answer carries no bytes of the card's.
    if (rule == Rule::Written && entry.target.kind == RequestKinds::kBind) {
        return false;
    }
    m_entries[m_count++] = entry;
    return true;
}

AnswerChange AnswerRules::Next(RequestKind kind, std::uint32_t oid) {
    AnswerChange change;
    const std::size_t counted = kind == RequestKind::Bind        ? RequestKinds::kBind
                                : kind == RequestKind::Enumerate ? RequestKinds::kEnum
                                                                 : RequestKinds::OfOid(oid);
    const std::uint32_t occurrence = m_seen.Count(counted);
    for (std::size_t i = 0; i < m_count; ++i) {
        const Entry& entry = m_entries[i];
        if (occurrence == 0 || !entry.target.Names(counted, occurrence)) {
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
