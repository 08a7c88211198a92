// The card's production data area as the driver delivers it: 512 16-bit
// little-endian words of records (length, code, data), closed by the end
// record (length 2, code 0).
#pragma once

#include <cstddef>
#include <cstdint>

namespace card {

inline constexpr std::size_t kPdaWords = 512;
inline constexpr std::size_t kPdaBytes = 2 * kPdaWords;

// A production record of the default card: its code and data length in bytes.
struct PdaRecordShape {
    std::uint16_t code;
    std::uint16_t dataBytes;
};

// The records of the default card, in store order.
inline constexpr PdaRecordShape kDefaultPdaRecords[] = {
    {0x0001, 8},   {0x0002, 4},  {0x0003, 12}, {0x0004, 4},  {0x0005, 2},  {0x0006, 10},
    {0x0101, 6},   {0x0103, 12}, {0x0104, 2},  {0x0105, 2},  {0x0107, 2},  {0x0202, 100},
    {0x0203, 128}, {0x0204, 80}, {0x0300, 28}, {0x0301, 34}, {0x0400, 16},
};

// Builds the default card's PDA: the records above with data derived from
// `seed` and each record's code, then the end record, zeros after it.
void BuildDefaultPda(std::uint8_t* pda, std::uint32_t seed);

}  // namespace card
