// The network class keys of a scenario ("net_class_key = NAME [TEXT]",
// "net_class_key_hex = NAME HEX"), read as scripts/virtual-card setup reads
// them for a Wine prefix, so that a scenario lays out the same registry in
// both homes of the card, and a line that setup refuses is refused here in
// the same words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sim {

struct NetClassEntry {
    std::string name;
    // The DeviceVxDs value's bytes: TEXT and a zero, or the HEX bytes.
    std::string deviceVxDs;
    bool hasValue = false;  // a net_class_key line without TEXT has none
    bool binary = false;    // REG_BINARY (hex bytes), else REG_SZ
};

struct NetClassScenario {
    std::vector<NetClassEntry> keys;
    bool any = false;   // the scenario has such lines
    int badLine = 0;    // the first line refused, or 0
    std::string error;  // why, as setup says it: "line N: KEY: ..."
};

NetClassScenario ReadNetClassScenario(std::string_view scenario);

}  // namespace sim
