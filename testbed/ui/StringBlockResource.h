// One RT_STRING resource: block n (from 1) holds the strings with ids
// (n - 1) * 16 to (n - 1) * 16 + 15, each a WORD count of UTF-16 units and
// the units, without a terminator; a count of 0 is an id without a string.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "testbed/ui/ResourceCursor.h"

namespace ui::headless {

// Adds the block's strings to `strings`; nullopt when the block reads.
[[nodiscard]] std::optional<ResourceError> ReadStringBlockResource(
    std::span<const std::uint8_t> data, std::size_t fileOffset, std::uint16_t block,
    std::map<std::uint32_t, std::string>& strings);

}  // namespace ui::headless
