#include "report/SavedReport.h"

#include <cstring>

#include "driver/AdapterName.h"
#include "image/FirmwareImage.h"
#include "image/ImageDigest.h"
#include "report/Findings.h"
#include "report/HexText.h"
#include "report/LineEnd.h"

namespace report {
namespace {

// What the virtual card takes in a text setting (names, the description).
constexpr std::size_t kCardTextCapacity = 127;
// The "returned" lines the virtual card takes.
constexpr std::size_t kMaxReturnedLines = 16;
// Version answers are read from their first six bytes.
constexpr std::size_t kShortestAnswer = 6;

void Comment(SavedReportText& out, std::string_view text) {
    // One comment line per line of the text.
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        out.Append("# ").Append(line).Append(kLineEnd);
        begin = end + 1;
    }
}

void NotReplayed(SavedReportText& out, std::string_view what) {
    out.Append("# not replayed: ").Append(what).Append(kLineEnd);
}

void Setting(SavedReportText& out, std::string_view key, std::string_view value) {
    out.Append(key).Append(" = ").Append(value).Append(kLineEnd);
}

void Presence(SavedReportText& out, std::string_view key, bool present) {
    Setting(out, key, present ? "present" : "absent");
}

void HexSetting(SavedReportText& out, std::string_view key, const std::uint8_t* bytes,
                std::size_t count) {
    out.Append(key).Append(" = ");
    AppendHexBytes(out, bytes, count);
    out.Append(kLineEnd);
}

// A text the card can give back as it stands: printable ASCII, no blank at
// either end (a scenario drops them), short enough for the card.
bool CardCanSay(std::string_view text) {
    if (text.empty() || text.size() > kCardTextCapacity || text.front() == ' ' ||
        text.back() == ' ') {
        return false;
    }
    for (char c : text) {
        if (c < ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

std::size_t WithoutTrailingZeros(const std::uint8_t* bytes, std::size_t count,
                                 std::size_t shortest) {
    while (count > shortest && bytes[count - 1] == 0) {
        --count;
    }
    return count;
}

const driver::OidInfo& OidOf(Query query) {
    return *driver::FindOid(kQueryOids[static_cast<std::size_t>(query)]);
}

// A query the driver refused, or answered with the refusal count, is a
// fault of the card's; true when it answered.
bool QueryFault(SavedReportText& out, Query query, const QueryRecord& record) {
    const driver::OidInfo& oid = OidOf(query);
    if (!record.answer.ok) {
        out.Append("fault = ").Append(oid.name).Append(" refuse ");
        out.AppendDecimal(static_cast<std::int32_t>(record.answer.error)).Append(kLineEnd);
        return false;
    }
    if (record.answer.returned == driver::kQueryRefused) {
        out.Append("fault = ").Append(oid.name).Append(" invalid").Append(kLineEnd);
        return false;
    }
    return true;
}

void WriteQueries(const CardReading& reading, SavedReportText& out) {
    const CardExchange& exchange = reading.exchange;
    bool fullReply = false;
    for (std::size_t i = 0; i < kQueryCount; ++i) {
        const QueryRecord& record = exchange.queries[i];
        const driver::OidInfo& oid = OidOf(static_cast<Query>(i));
        // The driver handed back every byte it was given, not just the answer.
        fullReply = fullReply || (record.sent && record.answer.ok &&
                                  record.answer.returned == driver::TransferSize(oid.length));
    }
    if (fullReply) {
        Setting(out, "reply", "full");
    }

    const QueryRecord& firmware = exchange.query(Query::FirmwareVersion);
    if (QueryFault(out, Query::FirmwareVersion, firmware)) {
        HexSetting(
            out, "firmware_answer", firmware.bytes,
            WithoutTrailingZeros(firmware.bytes, QueryRecord::kAnswerBytes, kShortestAnswer));
    }
    const QueryRecord& driverVersion = exchange.query(Query::DriverVersion);
    if (QueryFault(out, Query::DriverVersion, driverVersion)) {
        HexSetting(
            out, "driver_answer", driverVersion.bytes,
            WithoutTrailingZeros(driverVersion.bytes, QueryRecord::kAnswerBytes, kShortestAnswer));
    }
    if (QueryFault(out, Query::VendorDescription, exchange.query(Query::VendorDescription))) {
        const std::string_view description = reading.description;
        if (!reading.descriptionTerminated) {
            NotReplayed(out, "the vendor description fills the data area without a zero byte");
        }
        if (CardCanSay(description)) {
            Setting(out, "vendor_description", description);
        } else {
            NotReplayed(out,
                        "the vendor description is empty, too long, or holds characters or blanks "
                        "at its ends that a scenario cannot carry");
        }
    }
    if (QueryFault(out, Query::Pda, exchange.query(Query::Pda))) {
        const std::uint8_t* pda = reading.pda.bytes;
        // At least one byte: an empty setting would mean the default card's.
        HexSetting(out, "pda", pda, WithoutTrailingZeros(pda, image::PdaStore::kBytes, 1));
    }
}

void WriteNetClassKeys(const NetClassKeys& keys, SavedReportText& out) {
    for (std::size_t i = 0; i < keys.count; ++i) {
        const NetClassKey& key = keys.keys[i];
        if (!key.nameFits || !CardCanSay(key.name) ||
            std::string_view(key.name).find_first_of(" \\[]") != std::string_view::npos) {
            NotReplayed(out, "a network class key whose name a scenario cannot carry");
            continue;
        }
        if (key.valueStatus != 0) {
            if (key.valueStatus == static_cast<std::int32_t>(sys::kErrorMoreData)) {
                NotReplayed(out, "a DeviceVxDs value longer than 256 bytes");
            }
            Setting(out, "net_class_key", key.name);
            continue;
        }
        out.Append("net_class_key_hex = ").Append(key.name).Append(" ");
        AppendHexBytes(out, key.value, key.valueLength);
        out.Append(kLineEnd);
    }
}

// The bind passes as the card's key and its two answers.
void WriteBinding(const CardReading& reading, SavedReportText& out) {
    const CardExchange& exchange = reading.exchange;
    const char* key = nullptr;
    for (std::size_t i = 0; i < exchange.bindPassCount && key == nullptr; ++i) {
        if (exchange.bindPasses[i].key[0] != '\0') {
            key = exchange.bindPasses[i].key;
        }
    }
    auto answerWord = [](const DriverAnswer& answer) {
        if (!answer.ok) {
            return "refuse";
        }
        return answer.returned == driver::ADAPTER_BOUND ? "bound" : "unbound";
    };
    const char* match = nullptr;
    const char* other = nullptr;
    bool consistent = true;
    for (std::size_t i = 0; i < exchange.bindPassCount; ++i) {
        const BindPass& pass = exchange.bindPasses[i];
        const bool names = key != nullptr && std::strcmp(pass.key, key) == 0;
        const char*& slot = names ? match : other;
        const char* word = answerWord(pass.answer);
        consistent = consistent && (slot == nullptr || std::strcmp(slot, word) == 0);
        slot = word;
    }
    if (key != nullptr) {
        Setting(out, "bind_key", key);
    }
    if (match != nullptr) {
        Setting(out, "bind_match", match);
    }
    if (other != nullptr) {
        Setting(out, "bind_other", other);
    }
    if (!consistent) {
        NotReplayed(out, "bind passes that answered differently for the same key");
    }
    // A pass that did not bind but answered a count of its own: the card
    // answers it again through a "returned" line, as many as it takes.
    std::size_t counts = 0;
    for (std::size_t i = 0; i < exchange.bindPassCount; ++i) {
        const DriverAnswer& answer = exchange.bindPasses[i].answer;
        if (!answer.ok || answer.returned == 0 || answer.returned == driver::ADAPTER_BOUND) {
            continue;
        }
        if (++counts > kMaxReturnedLines) {
            NotReplayed(out, "more bind passes with counts of their own than a scenario holds");
            break;
        }
        out.Append("returned = bind@").AppendDecimal(static_cast<std::int32_t>(i + 1));
        out.Append(" 0x");
        AppendHexDigits(out, answer.returned, 8);
        out.Append(kLineEnd);
    }
}

// The error code of the first request the driver refused, for the card's
// refusals that no fault line names.
void WriteRefusalError(const CardExchange& exchange, SavedReportText& out) {
    std::uint32_t error = 0;
    for (std::size_t i = 0; i < exchange.bindPassCount && error == 0; ++i) {
        if (!exchange.bindPasses[i].answer.ok) {
            error = exchange.bindPasses[i].answer.error;
        }
    }
    if (error == 0 && exchange.enumerateSent && !exchange.enumerate.ok) {
        error = exchange.enumerate.error;
    }
    if (error != 0) {
        out.Append("error = ").AppendDecimal(static_cast<std::int32_t>(error)).Append(kLineEnd);
    }
}

void WriteWindows2000(const CardReading& reading, SavedReportText& out) {
    const CardExchange& exchange = reading.exchange;
    const bool controlOpened = exchange.openCount > 0 && exchange.opens[0].opened();
    Presence(out, "w2k_control", controlOpened);
    if (!controlOpened) {
        return;
    }
    if (!exchange.enumerate.ok) {
        Setting(out, "enum", "refuse");
        return;
    }
    const std::uint32_t returned = exchange.enumerate.returned;
    if (returned == 0 || returned > driver::kEnumReplySize) {
        NotReplayed(out, "the enumerate request's returned count");
    }
    const std::size_t replyBytes =
        returned == 0 || returned > driver::kEnumReplySize ? driver::kEnumReplySize : returned;
    HexSetting(out, "enum_reply", reading.discovery.enumReply, replyBytes);
    const char* name = reading.discovery.adapterName;
    if (std::strlen(name) > driver::kAdapterNamePrefix) {
        const char* device = name + driver::kAdapterNamePrefix;
        if (CardCanSay(device)) {
            Setting(out, "adapter_device", device);
        } else {
            NotReplayed(out, "an adapter device name that a scenario cannot carry");
        }
        Presence(out, "w2k_adapter", exchange.openCount > 1 && exchange.opens[1].opened());
    }
}

void WriteScenario(const CardReading& reading, SavedReportText& out) {
    Setting(out, "windows", WindowsWord(reading.version));
    const CardExchange& exchange = reading.exchange;
    const bool firstOpened = exchange.openCount > 0 && exchange.opens[0].opened();
    if (reading.windows9x()) {
        Presence(out, "vxd", firstOpened);
        if (firstOpened && exchange.opens[0].error == sys::kErrorAlreadyExists) {
            NotReplayed(out, "the VxD opened with the last error 183 (already loaded)");
        }
        WriteNetClassKeys(reading.netClassKeys, out);
        WriteBinding(reading, out);
    } else if (reading.version.dwMajorVersion == 5) {
        WriteWindows2000(reading, out);
    } else {
        Presence(out, "nt_device", firstOpened);
    }
    WriteRefusalError(exchange, out);
    if (reading.state == ReadingState::Read) {
        WriteQueries(reading, out);
    }
}

}  // namespace

const char* WindowsWord(const sys::OsVersionInfo& version) {
    if (version.dwPlatformId == sys::kVerPlatformWin32Windows) {
        return "win98";
    }
    if (version.dwMajorVersion == 5) {
        return version.dwMinorVersion == 0 ? "win2k" : "winxp";
    }
    return version.dwMajorVersion > 5 ? "win10" : "nt40";
}

namespace {

// Room kept for the end line (about 60 characters).
constexpr std::size_t kEndLineRoom = 128;

void WriteBody(const CardReading& reading, bool withScenario, SavedReportText& out) {
    out.Clear();
    out.Append("# StaFwRpt card report: what this card answered, read without changing it.")
        .Append(kLineEnd);
    out.Append("# Adapter: ").Append(reading.description.view()).Append(kLineEnd);
    if (reading.state == ReadingState::Read) {
        out.Append("# Current firmware ").Append(reading.firmware.text).Append(", driver ");
        out.Append(reading.driver.text)
            .Append(", update firmware ")
            .Append(image::kAnnouncedVersion)
            .Append(kLineEnd);
    }
    FindingsText findings;
    WriteVerdict(reading, findings);
    Comment(out, findings.view());
    if (reading.state == ReadingState::Read) {
        out.Append("# Plug table:").Append(kLineEnd);
        WritePlugTable(reading, findings);
        Comment(out, findings.view());
    }
    out.Append("#").Append(kLineEnd);
    if (reading.state != ReadingState::Read) {
        out.Append("# No scenario: nothing was read from the card.").Append(kLineEnd);
    } else if (!withScenario) {
        out.Append("# No scenario: the card's scenario is longer than a report holds.")
            .Append(kLineEnd);
    } else {
        out.Append("# The card as a scenario: scripts/virtual-card setup PREFIX THIS-FILE")
            .Append(kLineEnd);
        WriteScenario(reading, out);
    }
}

// The last line: how many lines come before it and their CRC-32, so that a
// file cut, edited or damaged on its way is refused, not replayed as
// another card (scripts/check-report).
void WriteEndLine(SavedReportText& out) {
    std::size_t lines = 0;
    for (char c : out.view()) {
        lines += c == '\n' ? 1 : 0;
    }
    const std::string_view body = out.view();
    const std::uint32_t crc = image::StreamDigest(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    out.Append("# end of report: ").AppendDecimal(static_cast<std::int32_t>(lines));
    out.Append(" lines above, CRC-32 ");
    AppendHexDigits(out, crc, 8);
    out.Append(kLineEnd);
}

}  // namespace

void WriteSavedReport(const CardReading& reading, SavedReportText& out) {
    WriteBody(reading, true, out);
    if (out.cut() || out.size() + kEndLineRoom > SavedReportText::capacity()) {
        WriteBody(reading, false, out);
    }
    WriteEndLine(out);
}

}  // namespace report
