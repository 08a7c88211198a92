// Windows 9x: the subkeys of the registry's network class key and their
// "DeviceVxDs" values, as the updater's bind passes walk them (subkey 0
// first, at most one per pass), read whole so that a saved report can lay
// the same keys out again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sys/System.h"

namespace report {

struct NetClassKey {
    static constexpr std::size_t kNameCapacity = 64;
    static constexpr std::size_t kValueCapacity = 256;

    char name[kNameCapacity] = {};
    bool nameFits = true;  // false: longer than kNameCapacity - 1, name cut
    // The value's read: 0, or the registry's error (2: no value, 234: more
    // than kValueCapacity bytes).
    std::int32_t valueStatus = 0;
    std::uint32_t valueType = 0;
    std::uint8_t value[kValueCapacity] = {};
    std::uint32_t valueLength = 0;
};

struct NetClassKeys {
    // As many as the updater's passes.
    static constexpr std::size_t kMaxKeys = 100;

    bool classKeyOpened = false;
    NetClassKey keys[kMaxKeys];
    std::size_t count = 0;
};

// Reads the keys until the registry has no more (or kMaxKeys).
void ReadNetClassKeys(sys::System& system, NetClassKeys& keys);

}  // namespace report
