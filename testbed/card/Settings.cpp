#include "testbed/card/Settings.h"

#include "testbed/card/BytesAndText.h"
#include "testbed/card/ScenarioParsers.h"

namespace card {
namespace {

constexpr const char* kDeviceNames[kDeviceCount] = {"vxd", "nt", "w2k-control", "w2k-adapter"};

bool ParsePresence(const char* text, bool& present) {
    if (TextEquals(text, "present")) {
        present = true;
        return true;
    }
    if (TextEquals(text, "absent")) {
        present = false;
        return true;
    }
    return false;
}

bool ParseBindAnswer(const char* text, BindAnswer& answer) {
    if (TextEquals(text, "bound")) {
        answer = BindAnswer::Bound;
    } else if (TextEquals(text, "unbound")) {
        answer = BindAnswer::NotBound;
    } else if (TextEquals(text, "refuse")) {
        answer = BindAnswer::Refuse;
    } else {
        return false;
    }
    return true;
}

// One of two words: `second` sets the flag, `first` clears it.
bool ParseEither(const char* text, const char* first, const char* second, bool& flag) {
    if (!TextEquals(text, first) && !TextEquals(text, second)) {
        return false;
    }
    flag = TextEquals(text, second);
    return true;
}

// How a key's value is judged when it is not taken: what the mistake
// message says is wrong with it.
enum class ValueKind : std::uint8_t {
    Host,   // the host's (the Windows version, the network class keys)
    Word,   // one of a few words, or a number: the value is quoted
    Text,   // `limit` characters at most
    Hex,    // hex bytes, `limit` at most
    Entry,  // a line of a table of `limit` lines (`table` counts them)
};

// The tables that lines of several keys fill.
enum class Table : std::uint8_t { None, Faults, Delays, Answers, Count };

using Setter = bool (*)(Settings&, const char* value);

struct KeyEntry {
    const char* name;
    ValueKind kind;
    Table table;
    std::uint32_t limit;
    const char* value;  // what it takes
    Setter set;
};

constexpr char kHexForm[] = "two digits a byte, blanks between them allowed";
constexpr char kNumber[] = "a number from 0 to 4294967295 (decimal, or hexadecimal after 0x)";

// The characters a text field of that size takes, besides its zero.
constexpr std::uint32_t TextLimit(std::size_t bytes) {
    return static_cast<std::uint32_t>(bytes - 1);
}

constexpr int Index(Device device) {
    return static_cast<int>(device);
}

// Every key a scenario may give. The card takes the host's keys and leaves
// them to its host: scripts/virtual-card and the simulated Windows judge
// them (docs/virtual-card.md).
constexpr KeyEntry kKeys[] = {
    {"windows", ValueKind::Host, Table::None, 0, "win98, nt40, win2k, winxp or win10", nullptr},
    {"net_class_key", ValueKind::Host, Table::None, 0, "NAME [TEXT]", nullptr},
    {"net_class_key_hex", ValueKind::Host, Table::None, 0, "NAME HEX", nullptr},
    {"vxd", ValueKind::Word, Table::None, 0, "present or absent",
     [](Settings& s, const char* v) { return ParsePresence(v, s.present[Index(Device::Vxd)]); }},
    {"nt_device", ValueKind::Word, Table::None, 0, "present or absent",
     [](Settings& s, const char* v) { return ParsePresence(v, s.present[Index(Device::Nt)]); }},
    {"w2k_control", ValueKind::Word, Table::None, 0, "present or absent",
     [](Settings& s, const char* v) {
         return ParsePresence(v, s.present[Index(Device::W2kControl)]);
     }},
    {"w2k_adapter", ValueKind::Word, Table::None, 0, "present or absent",
     [](Settings& s, const char* v) {
         return ParsePresence(v, s.present[Index(Device::W2kAdapter)]);
     }},
    {"adapter_device", ValueKind::Text, Table::None, TextLimit(sizeof Settings::adapterDevice),
     "a name",
     [](Settings& s, const char* v) {
         return CopyText(s.adapterDevice, sizeof s.adapterDevice, v);
     }},
    {"enum_first", ValueKind::Text, Table::None, TextLimit(sizeof Settings::enumFirst), "text",
     [](Settings& s, const char* v) { return CopyText(s.enumFirst, sizeof s.enumFirst, v); }},
    {"enum_prefix", ValueKind::Text, Table::None, TextLimit(sizeof Settings::enumPrefix), "text",
     [](Settings& s, const char* v) { return CopyText(s.enumPrefix, sizeof s.enumPrefix, v); }},
    {"enum_reply", ValueKind::Hex, Table::None, Settings::kEnumReplySize, "hex bytes",
     [](Settings& s, const char* v) {
         return ParseHexBytes(v, s.enumReply, sizeof s.enumReply, s.enumReplyLength);
     }},
    {"enum", ValueKind::Word, Table::None, 0, "ok or refuse",
     [](Settings& s, const char* v) { return ParseEither(v, "ok", "refuse", s.enumRefused); }},
    {"bind_key", ValueKind::Text, Table::None, TextLimit(sizeof Settings::bindKey), "a key name",
     [](Settings& s, const char* v) { return CopyText(s.bindKey, sizeof s.bindKey, v); }},
    {"bind_match", ValueKind::Word, Table::None, 0, "bound, unbound or refuse",
     [](Settings& s, const char* v) { return ParseBindAnswer(v, s.bindMatch); }},
    {"bind_other", ValueKind::Word, Table::None, 0, "bound, unbound or refuse",
     [](Settings& s, const char* v) { return ParseBindAnswer(v, s.bindOther); }},
    {"error", ValueKind::Word, Table::None, 0, kNumber,
     [](Settings& s, const char* v) { return ParseNumber(v, s.refuseError); }},
    {"firmware_answer", ValueKind::Hex, Table::None, Settings::kAnswerCapacity, "hex bytes",
     [](Settings& s, const char* v) {
         return ParseHexBytes(v, s.firmwareAnswer, sizeof s.firmwareAnswer, s.firmwareAnswerLength);
     }},
    {"driver_answer", ValueKind::Hex, Table::None, Settings::kAnswerCapacity, "hex bytes",
     [](Settings& s, const char* v) {
         return ParseHexBytes(v, s.driverAnswer, sizeof s.driverAnswer, s.driverAnswerLength);
     }},
    {"vendor_description", ValueKind::Text, Table::None,
     TextLimit(sizeof Settings::vendorDescription), "text",
     [](Settings& s, const char* v) {
         return CopyText(s.vendorDescription, sizeof s.vendorDescription, v);
     }},
    {"vendor_terminated", ValueKind::Word, Table::None, 0, "yes or no",
     [](Settings& s, const char* v) { return ParseYesNo(v, s.vendorTerminated); }},
    {"applied_firmware_answer", ValueKind::Hex, Table::None, Settings::kAnswerCapacity, "hex bytes",
     [](Settings& s, const char* v) {
         return ParseHexBytes(v, s.appliedFirmwareAnswer, sizeof s.appliedFirmwareAnswer,
                              s.appliedFirmwareAnswerLength);
     }},
    {"pda_seed", ValueKind::Word, Table::None, 0, kNumber,
     [](Settings& s, const char* v) { return ParseNumber(v, s.pdaSeed); }},
    {"pda", ValueKind::Hex, Table::None, Settings::kPdaCapacity, "hex bytes",
     [](Settings& s, const char* v) { return ParseHexBytes(v, s.pda, sizeof s.pda, s.pdaLength); }},
    {"fault", ValueKind::Entry, Table::Faults, Faults::kCapacity,
     "OID[@N] refuse [ERROR], OID[@N] invalid or OID[@N] nonzero: OID an OID of the driver "
     "contract (its name or number), @N the N-th request with it (from 1), every one without it",
     [](Settings& s, const char* v) { return s.faults.Add(v); }},
    {"request_delay_ms", ValueKind::Word, Table::None, 0,
     "a number of milliseconds from 0 to 60000",
     [](Settings& s, const char* v) { return ParseDelayMs(v, s.requestDelayMs); }},
    {"delay", ValueKind::Entry, Table::Delays, RequestDelays::kCapacity,
     "REQUEST[@N] MS: MS from 0 to 60000 milliseconds, REQUEST an OID of the driver contract "
     "(its name or number), bind or enum, @N the N-th such request (from 1), every one without it",
     [](Settings& s, const char* v) { return s.delays.Add(v); }},
    {"returned", ValueKind::Entry, Table::Answers, AnswerRules::kCapacity,
     "REQUEST[@N] COUNT: COUNT a 32-bit number, REQUEST an OID of the driver contract "
     "(its name or number), bind or enum, @N the N-th such request (from 1), every one without it",
     [](Settings& s, const char* v) { return s.answers.AddReturned(v); }},
    {"written", ValueKind::Entry, Table::Answers, AnswerRules::kCapacity,
     "REQUEST[@N] BYTES: BYTES a 32-bit number, REQUEST an OID of the driver contract "
     "(its name or number) or enum, @N the N-th such request (from 1), every one without it",
     [](Settings& s, const char* v) { return s.answers.AddWritten(v); }},
    {"reply", ValueKind::Word, Table::None, 0, "answer or full",
     [](Settings& s, const char* v) { return ParseEither(v, "answer", "full", s.fullReply); }},
};
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// What a table's lines are called in a message.
constexpr const char* kTableLines[] = {"", "fault", "delay", "returned and written"};
static_assert(sizeof kTableLines / sizeof kTableLines[0] == static_cast<int>(Table::Count));

// The nearest key is named when at most a third of it had to change.
constexpr std::size_t kNearEnoughShare = 3;

const KeyEntry* FindKey(const char* name) {
    for (const KeyEntry& entry : kKeys) {
        if (TextEquals(name, entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

void NameUnknownKey(const char* key, ScenarioMistake& mistake) {
    const KeyEntry* nearest = nullptr;
    std::size_t best = 0;
    for (const KeyEntry& entry : kKeys) {
        const std::size_t distance = KeyDistance(key, entry.name);
        if (nearest == nullptr || distance < best) {
            nearest = &entry;
            best = distance;
        }
    }
    mistake.text.Append(key).Append(": no such key");
    if (best * kNearEnoughShare <= TextLength(nearest->name)) {
        mistake.text.Append("; the nearest is ").Append(nearest->name);
    } else {
        mistake.text.Append(" (docs/virtual-card.md lists them)");
    }
}

// What is wrong with hex bytes the key did not take: their form, or their
// number.
void NameHexMistake(const KeyEntry& entry, const char* value, ScenarioMistake& mistake) {
    std::uint32_t digits = 0;
    bool form = true;
    for (const char* at = value; *at != '\0'; ++at) {
        if (IsBlank(*at)) {
            form = form && digits % 2 == 0;
        } else if (HexDigit(*at) >= 0) {
            ++digits;
        } else {
            form = false;
        }
    }
    if (!form || digits % 2 != 0) {
        mistake.AppendQuoted(value);
        mistake.text.Append(" is not hex bytes (").Append(kHexForm).Append(")");
        return;
    }
    mistake.text.AppendDecimal(static_cast<std::int32_t>(digits / 2))
        .Append(" bytes, at most ")
        .AppendDecimal(static_cast<std::int32_t>(entry.limit));
}

void NameValueMistake(const KeyEntry& entry, const char* value, std::uint32_t tableLines,
                      ScenarioMistake& mistake) {
    mistake.text.Append(entry.name).Append(": ");
    switch (entry.kind) {
        case ValueKind::Text:
            mistake.text.AppendDecimal(static_cast<std::int32_t>(TextLength(value)))
                .Append(" characters, at most ")
                .AppendDecimal(static_cast<std::int32_t>(entry.limit));
            return;
        case ValueKind::Hex:
            NameHexMistake(entry, value, mistake);
            return;
        case ValueKind::Entry:
            if (tableLines > entry.limit) {
                mistake.text.Append("the ");
                mistake.AppendOrdinal(tableLines);
                mistake.text.Append(" ")
                    .Append(kTableLines[static_cast<int>(entry.table)])
                    .Append(" line, at most ")
                    .AppendDecimal(static_cast<std::int32_t>(entry.limit));
                return;
            }
            break;
        case ValueKind::Host:
        case ValueKind::Word:
            break;
    }
    if (*value == '\0') {
        mistake.text.Append("no value; it takes ").Append(entry.value);
        return;
    }
    mistake.AppendQuoted(value);
    mistake.text.Append(" is not ").Append(entry.value);
}

}  // namespace

const char* DeviceName(Device device) {
    return kDeviceNames[static_cast<int>(device)];
}

std::size_t ScenarioKeyCount() {
    return kKeyCount;
}

const char* ScenarioKeyName(std::size_t index) {
    return kKeys[index].name;
}

void DescribeScenarioValue(std::size_t index, ScenarioMistake::Text& description) {
    const KeyEntry& entry = kKeys[index];
    description.Append(entry.value);
    switch (entry.kind) {
        case ValueKind::Text:
            description.Append(" of at most ")
                .AppendDecimal(static_cast<std::int32_t>(entry.limit))
                .Append(" characters");
            break;
        case ValueKind::Hex:
            description.Append(", at most ")
                .AppendDecimal(static_cast<std::int32_t>(entry.limit))
                .Append(" (")
                .Append(kHexForm)
                .Append(")");
            break;
        case ValueKind::Entry:
            description.Append("; at most ")
                .AppendDecimal(static_cast<std::int32_t>(entry.limit))
                .Append(" ")
                .Append(kTableLines[static_cast<int>(entry.table)])
                .Append(" lines");
            break;
        case ValueKind::Host:
            description.Append(" (the host's key)");
            break;
        case ValueKind::Word:
            break;
    }
}

int Settings::ApplyScenario(const char* text, std::size_t length) {
    ScenarioMistake mistake;
    return ApplyScenario(text, length, mistake);
}

int Settings::ApplyScenario(const char* text, std::size_t length, ScenarioMistake& mistake) {
    // The lines go to a copy, which replaces these settings only when every
    // line was taken. Static, as a kernel stack is small and scenarios are
    // applied by one thread.
    static constinit Settings applied;
    applied = *this;
    mistake = ScenarioMistake{};
    const int line = applied.ApplyLines(text, length, mistake);
    if (line == 0) {
        *this = applied;
    }
    return line;
}

int Settings::ApplyLines(const char* text, std::size_t length, ScenarioMistake& mistake) {
    // Room for a whole raw PDA in hex; static for the same reason.
    constexpr std::size_t kLineCapacity = 4096;
    static char line[kLineCapacity];
    std::uint32_t tableLines[static_cast<int>(Table::Count)] = {};
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < length) {
        ++lineNumber;
        std::size_t end = pos;
        while (end < length && text[end] != '\n') {
            ++end;
        }
        std::size_t begin = pos;
        pos = end + 1;
        while (begin < end && IsBlank(text[begin])) {
            ++begin;
        }
        while (end > begin && IsBlank(text[end - 1])) {
            --end;
        }
        if (begin == end || text[begin] == '#') {
            continue;
        }
        if (end - begin >= kLineCapacity) {
            mistake.Begin(lineNumber);
            mistake.text.AppendDecimal(static_cast<std::int32_t>(end - begin))
                .Append(" characters, at most ")
                .AppendDecimal(static_cast<std::int32_t>(kLineCapacity - 1))
                .Append(" a line");
            return lineNumber;
        }
        CopyBytes(reinterpret_cast<std::uint8_t*>(line),
                  reinterpret_cast<const std::uint8_t*>(text + begin), end - begin);
        line[end - begin] = '\0';
        char* equals = line;
        while (*equals != '\0' && *equals != '=') {
            ++equals;
        }
        if (*equals != '=') {
            mistake.Begin(lineNumber);
            mistake.AppendQuoted(line);
            mistake.text.Append(
                " has no '=': a line is KEY = VALUE, a comment after '#', or blank");
            return lineNumber;
        }
        char* keyEnd = equals;
        while (keyEnd > line && IsBlank(keyEnd[-1])) {
            --keyEnd;
        }
        *keyEnd = '\0';
        char* value = equals + 1;
        while (IsBlank(*value)) {
            ++value;
        }
        if (*line == '\0') {
            mistake.Begin(lineNumber);
            mistake.text.Append("no key before '=': a line is KEY = VALUE");
            return lineNumber;
        }
        const KeyEntry* key = FindKey(line);
        if (key == nullptr) {
            mistake.Begin(lineNumber);
            NameUnknownKey(line, mistake);
            return lineNumber;
        }
        if (key->kind == ValueKind::Host) {
            continue;
        }
        const std::uint32_t lines = ++tableLines[static_cast<int>(key->table)];
        if (!key->set(*this, value)) {
            mistake.Begin(lineNumber);
            NameValueMistake(*key, value, lines, mistake);
            return lineNumber;
        }
    }
    return 0;
}

}  // namespace card
