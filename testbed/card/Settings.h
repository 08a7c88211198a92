// The card's settings, taken from a scenario: lines "key = value", blank
// lines and lines beginning with '#' ignored. The keys are a table in
// Settings.cpp, each with what its value takes (ScenarioKeys lists them);
// docs/virtual-card.md documents them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "testbed/card/Answers.h"
#include "testbed/card/Faults.h"
#include "testbed/card/RequestDelays.h"
#include "testbed/card/ScenarioMistake.h"

namespace card {

// The devices the card's driver creates.
enum class Device : std::uint8_t { Vxd, Nt, W2kControl, W2kAdapter };
inline constexpr int kDeviceCount = 4;
const char* DeviceName(Device device);

// How the driver answers a bind request.
enum class BindAnswer : std::uint8_t { Bound, NotBound, Refuse };

// Every key a scenario may give, the host's among them (which the card
// leaves to its host), and what its value takes, in the words a mistake is
// named with.
std::size_t ScenarioKeyCount();
const char* ScenarioKeyName(std::size_t index);
void DescribeScenarioValue(std::size_t index, ScenarioMistake::Text& description);

struct Settings {
    static constexpr std::size_t kNameCapacity = 128;
    static constexpr std::size_t kEnumReplySize = 256;

    bool present[kDeviceCount] = {true, true, true, true};

    // Windows 2000: the enumerate reply names the adapter's device after a
    // 12-character prefix: "\Device\Prt_" + adapterDevice.
    char adapterDevice[kNameCapacity] = "{6C1D0E42-5F3B-4B2A-9E1D-7A2C00C0FFEE}";
    char enumFirst[kNameCapacity] = "PRISM II virtual card";
    char enumPrefix[kNameCapacity] = "\\Device\\Prt_";
    // A raw reply instead of the one built from the names above.
    std::uint8_t enumReply[kEnumReplySize] = {};
    std::uint16_t enumReplyLength = 0;
    bool enumRefused = false;

    // Windows 9x: the network class key of the card, and the answers to a
    // bind request naming it and to every other bind request.
    char bindKey[8] = "0001";
    BindAnswer bindMatch = BindAnswer::Bound;
    BindAnswer bindOther = BindAnswer::NotBound;

    // Answers to the information queries, as the data area holds them:
    // firmware 0.75 (bytes 2, 4, 0), driver 3.62 (words 0, 1, 2).
    static constexpr std::size_t kAnswerCapacity = 100;
    std::uint8_t firmwareAnswer[kAnswerCapacity] = {0x05, 0x00, 0x00, 0x00, 0x07, 0x00};
    std::uint16_t firmwareAnswerLength = 6;
    std::uint8_t driverAnswer[kAnswerCapacity] = {0x03, 0x00, 0x06, 0x00, 0x02, 0x00};
    std::uint16_t driverAnswerLength = 6;
    char vendorDescription[kNameCapacity] = "Virtual 11 Mbps Wireless LAN PC Card";
    // "no": the description fills the whole data area without a zero byte.
    bool vendorTerminated = true;

    // After an accepted apply the card runs the downloaded firmware and
    // answers its version: 0.83.
    std::uint8_t appliedFirmwareAnswer[kAnswerCapacity] = {0x03, 0x00, 0x00, 0x00, 0x08, 0x00};
    std::uint16_t appliedFirmwareAnswerLength = 6;

    // The production data area: built from the seed, or given raw.
    static constexpr std::size_t kPdaCapacity = 1024;
    std::uint32_t pdaSeed = 1;
    std::uint8_t pda[kPdaCapacity] = {};
    std::uint16_t pdaLength = 0;  // 0: the default card's records

    Faults faults;

    // The Win32 error code of every refusal.
    std::uint32_t refuseError = 31;
    // Write back every byte handed over, not just the answer.
    bool fullReply = false;

    // How long the card takes to answer each request, so that a slow card
    // can be watched (scripts/run photographs the progress bar mid-way):
    // the driver waits it, the simulated Windows advances its clock by it.
    // At most a minute a request: the caller's thread blocks meanwhile.
    static constexpr std::uint32_t kMaxRequestDelayMs = RequestDelays::kMaxMs;
    std::uint32_t requestDelayMs = 0;

    // A real card's pace: the delays of requests of a kind, in place of
    // requestDelayMs for them.
    RequestDelays delays;

    // Answers beyond the card's own: returned counts and bytes written
    // ("returned", "written"; testbed/card/Answers.h).
    AnswerRules answers;

    bool DevicePresent(Device device) const { return present[static_cast<int>(device)]; }

    // Applies a scenario whole, or nothing of it: answers the number of its
    // first mistake, which `mistake` then names, or 0.
    int ApplyScenario(const char* text, std::size_t length, ScenarioMistake& mistake);
    int ApplyScenario(const char* text, std::size_t length);

private:
    int ApplyLines(const char* text, std::size_t length, ScenarioMistake& mistake);
};

}  // namespace card
