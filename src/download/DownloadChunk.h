// The unit of writing: a start address and a number of 16-bit words, sent as
// an address, a data and a check request; and the one-word stamp that closes
// every download.
#pragma once

#include <cstdint>

namespace download {

struct DownloadChunk {
    std::uint32_t address;
    std::uint16_t words;
    const std::uint8_t* bytes;  // 2 × words bytes
};

// The stamp: one word just below the image's first record.
inline constexpr std::uint8_t kStampBytes[2] = {0xDE, 0xC0};
inline constexpr DownloadChunk kDownloadStamp = {0x003F17FEu, 1, kStampBytes};

}  // namespace download
