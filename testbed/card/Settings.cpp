#include "testbed/card/Settings.h"

#include "testbed/card/BytesAndText.h"
#include "testbed/card/ScenarioParsers.h"

namespace card {
namespace {

constexpr const char* kDeviceNames[kDeviceCount] = {"vxd", "nt", "w2k-control", "w2k-adapter"};
// The scenario key that says whether each device exists.
constexpr const char* kDeviceKeys[kDeviceCount] = {"vxd", "nt_device", "w2k_control",
                                                   "w2k_adapter"};
// Settings of the host, not the card's: the Windows version, and the
// network class keys of the Windows 9x registry.
constexpr const char* kHostKeys[] = {"windows", "net_class_key", "net_class_key_hex"};

bool IsHostKey(const char* key) {
    for (const char* host : kHostKeys) {
        if (TextEquals(key, host)) {
            return true;
        }
    }
    return false;
}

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

SetResult Result(bool parsed) {
    return parsed ? SetResult::Ok : SetResult::BadValue;
}

}  // namespace

const char* DeviceName(Device device) {
    return kDeviceNames[static_cast<int>(device)];
}

bool Settings::SetAnswerKey(const char* key, const char* value, SetResult& result) {
    if (TextEquals(key, "returned")) {
        result = Result(answers.AddReturned(value));
        return true;
    }
    if (TextEquals(key, "written")) {
        result = Result(answers.AddWritten(value));
        return true;
    }
    return false;
}

SetResult Settings::Set(const char* key, const char* value) {
    if (SetResult answer{}; SetAnswerKey(key, value, answer)) {
        return answer;
    }
    for (int i = 0; i < kDeviceCount; ++i) {
        if (TextEquals(key, kDeviceKeys[i])) {
            return Result(ParsePresence(value, present[i]));
        }
    }
    if (TextEquals(key, "adapter_device")) {
        return Result(CopyText(adapterDevice, sizeof adapterDevice, value));
    }
    if (TextEquals(key, "enum_first")) {
        return Result(CopyText(enumFirst, sizeof enumFirst, value));
    }
    if (TextEquals(key, "enum_prefix")) {
        return Result(CopyText(enumPrefix, sizeof enumPrefix, value));
    }
    if (TextEquals(key, "enum_reply")) {
        return Result(ParseHexBytes(value, enumReply, sizeof enumReply, enumReplyLength));
    }
    if (TextEquals(key, "enum")) {
        if (TextEquals(value, "ok") || TextEquals(value, "refuse")) {
            enumRefused = TextEquals(value, "refuse");
            return SetResult::Ok;
        }
        return SetResult::BadValue;
    }
    if (TextEquals(key, "bind_key")) {
        return Result(CopyText(bindKey, sizeof bindKey, value));
    }
    if (TextEquals(key, "bind_match")) {
        return Result(ParseBindAnswer(value, bindMatch));
    }
    if (TextEquals(key, "bind_other")) {
        return Result(ParseBindAnswer(value, bindOther));
    }
    if (TextEquals(key, "error")) {
        return Result(ParseNumber(value, refuseError));
    }
    if (TextEquals(key, "firmware_answer")) {
        return Result(
            ParseHexBytes(value, firmwareAnswer, sizeof firmwareAnswer, firmwareAnswerLength));
    }
    if (TextEquals(key, "driver_answer")) {
        return Result(ParseHexBytes(value, driverAnswer, sizeof driverAnswer, driverAnswerLength));
    }
    if (TextEquals(key, "vendor_description")) {
        return Result(CopyText(vendorDescription, sizeof vendorDescription, value));
    }
    if (TextEquals(key, "vendor_terminated")) {
        return Result(ParseYesNo(value, vendorTerminated));
    }
    if (TextEquals(key, "applied_firmware_answer")) {
        return Result(ParseHexBytes(value, appliedFirmwareAnswer, sizeof appliedFirmwareAnswer,
                                    appliedFirmwareAnswerLength));
    }
    if (TextEquals(key, "pda_seed")) {
        return Result(ParseNumber(value, pdaSeed));
    }
    if (TextEquals(key, "pda")) {
        return Result(ParseHexBytes(value, pda, sizeof pda, pdaLength));
    }
    if (TextEquals(key, "fault")) {
        return Result(faults.Add(value));
    }
    if (TextEquals(key, "request_delay_ms")) {
        return Result(ParseDelayMs(value, requestDelayMs));
    }
    if (TextEquals(key, "delay")) {
        return Result(delays.Add(value));
    }
    if (TextEquals(key, "reply")) {
        if (TextEquals(value, "answer") || TextEquals(value, "full")) {
            fullReply = TextEquals(value, "full");
            return SetResult::Ok;
        }
        return SetResult::BadValue;
    }
    return SetResult::UnknownKey;
}

int Settings::ApplyScenario(const char* text, std::size_t length) {
    // Room for a whole raw PDA in hex; static, since a kernel stack is small
    // and scenarios are applied by one thread.
    constexpr std::size_t kLineCapacity = 4096;
    static char line[kLineCapacity];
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
        if (IsHostKey(line)) {
            continue;
        }
        if (Set(line, value) != SetResult::Ok) {
            return lineNumber;
        }
    }
    return 0;
}

}  // namespace card
