// The entries of a 32-bit compiled resource file (.res, as windres -O res
// writes it): each a RESOURCEHEADER (DataSize, HeaderSize, TYPE, NAME,
// DataVersion, MemoryFlags, LanguageId, Version, Characteristics) and its
// data, each header and each data block starting on a DWORD boundary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "testbed/ui/ResourceCursor.h"

namespace ui::headless {

namespace rt {
inline constexpr std::uint16_t Icon = 3;
inline constexpr std::uint16_t Dialog = 5;
inline constexpr std::uint16_t String = 6;
inline constexpr std::uint16_t GroupIcon = 14;
}  // namespace rt

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    std::uint32_t dataVersion = 0;
    std::uint16_t memoryFlags = 0;
    std::uint16_t languageId = 0;
    std::uint32_t version = 0;
    std::uint32_t characteristics = 0;
    std::size_t headerOffset = 0;  // in the file
    std::size_t dataOffset = 0;
    std::span<const std::uint8_t> data;
};

// Every entry after the empty one that marks a 32-bit file, in file order;
// nullopt when the whole file reads, else the first fault (entries then
// holds those read before it).
[[nodiscard]] std::optional<ResourceError> ReadResourceEntries(std::span<const std::uint8_t> file,
                                                               std::vector<ResourceEntry>& entries);

}  // namespace ui::headless
