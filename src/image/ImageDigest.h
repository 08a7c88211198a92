// The digest of a whole image stream: CRC-32 (reflected polynomial
// 0xEDB88320, initial value and final complement 0xFFFFFFFF). The build's
// converter computes it over the stream it writes and stores it apart from
// the stream; the program computes it again before it sends anything.
//
// Each record's checksum is a sum of its bytes, so damage that keeps the sum
// (two bytes that make up for each other, a byte changed with its checksum,
// records swapped) passes the record check. A CRC sees the place of every
// bit: it catches every burst of damage up to 32 bits and all but one in 2^32
// of any other. The program computes it a byte at a time from a table of the
// 256 bytes' remainders, made when it is compiled (1 KB of the image): a bit
// at a time, the digest was half the instructions of a whole update. It guards
// against damage, not against someone who changes the program on purpose:
// whoever can change the stream can change a stored digest as well, a
// cryptographic one too.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace image {

inline constexpr std::uint32_t kDigestPolynomial = 0xEDB88320u;

// What eight steps of the bitwise division leave of each byte.
constexpr std::array<std::uint32_t, 256> MakeDigestTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (kDigestPolynomial & (0u - (crc & 1u)));
        }
        table[byte] = crc;
    }
    return table;
}

inline constexpr std::array<std::uint32_t, 256> kDigestTable = MakeDigestTable();

constexpr std::uint32_t StreamDigest(std::span<const std::uint8_t> stream) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : stream) {
        crc = (crc >> 8) ^ kDigestTable[(crc ^ byte) & 0xFFu];
    }
    return ~crc;
}

}  // namespace image
