#include "testbed/card/RequestTarget.h"

#include "testbed/card/BytesAndText.h"
#include "testbed/card/ScenarioParsers.h"

namespace card {

std::size_t RequestKinds::OfOid(std::uint32_t oid) {
    std::size_t i = 0;
    for (const driver::OidInfo& info : driver::kOids) {
        if (info.oid == oid) {
            return i;
        }
        ++i;
    }
    return kNone;
}

std::size_t RequestKinds::Of(std::uint32_t ioControlCode, bool hasHeader, std::uint32_t oid) {
    switch (ioControlCode) {
        case driver::IOCTL_BIND_ADAPTER:
            return kBind;
        case driver::IOCTL_ENUM_ADAPTERS:
            return kEnum;
        case driver::IOCTL_QUERY_OID:
        case driver::IOCTL_SET_OID:
            return hasHeader ? OfOid(oid) : kNone;
        default:
            return kNone;
    }
}

bool ParseRequestTarget(char* word, RequestTarget& target) {
    target = RequestTarget{};
    char* at = word;
    while (*at != '\0' && *at != '@') {
        ++at;
    }
    if (*at == '@') {
        *at = '\0';
        if (!ParseNumber(at + 1, target.occurrence) || target.occurrence == 0) {
            return false;
        }
    }
    if (TextEquals(word, "bind")) {
        target.kind = RequestKinds::kBind;
    } else if (TextEquals(word, "enum")) {
        target.kind = RequestKinds::kEnum;
    } else {
        for (const driver::OidInfo& info : driver::kOids) {
            if (TextEquals(word, info.name)) {
                target.kind = RequestKinds::OfOid(info.oid);
            }
        }
        std::uint32_t oid = 0;
        if (target.kind == RequestKinds::kNone && ParseNumber(word, oid)) {
            target.kind = RequestKinds::OfOid(oid);
        }
    }
    return target.kind != RequestKinds::kNone;
}

bool ParseRequestLine(Words& words, RequestTarget& target, char* first, std::size_t firstCapacity) {
    char request[64];
    return words.Next(request, sizeof request) && words.Next(first, firstCapacity) &&
           ParseRequestTarget(request, target);
}

}  // namespace card
