// Windows 2000: the adapter's name as the driver's enumerate reply gives it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace driver {

// The adapter name from an enumerate reply: after the 4-byte head, skip the
// first string of 16-bit little-endian units, then narrow the second to its
// low bytes. A string ends at a unit whose low byte is zero. The walk never
// leaves the reply; a string cut by the reply's end ends there. Answers false
// when the first string is empty (no name taken).
bool TakeAdapterName(const std::uint8_t* reply, std::size_t replySize, char* name,
                     std::size_t nameSize);

// The characters of the adapter name that are not part of the device name.
inline constexpr std::size_t kAdapterNamePrefix = 12;

}  // namespace driver
