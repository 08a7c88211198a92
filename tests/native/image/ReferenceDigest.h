// What the stream digest is held to: zlib's CRC-32, which shares no code with
// the program's.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <span>

namespace image_test {

inline std::uint32_t ReferenceDigest(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace image_test
