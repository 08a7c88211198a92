// Damage done to a copy of the embedded image stream, as a bad disk, a bad
// download or a careless edit of the executable could do it. The native
// update command tests and the Wine tests on copies of StaFwUpd.exe run the
// same table. Several keep every record's sum, so that only a check of the
// stream as a whole sees them. The walk here is the tests' own: it shares no
// code with the program.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace image_damage {

using Stream = std::span<std::uint8_t>;

// Stream offset of record number `index` (0 the first), walked by count
// bytes.
inline std::size_t RecordAt(std::span<const std::uint8_t> s, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < index; ++i) {
        at += s[at] + 1u;
    }
    return at;
}

inline std::size_t RecordCount(std::span<const std::uint8_t> s) {
    std::size_t count = 0;
    for (std::size_t at = 0; s[at] != 0; at += s[at] + 1u) {
        ++count;
    }
    return count;
}

inline std::size_t MiddleRecord(std::span<const std::uint8_t> s) {
    return RecordAt(s, RecordCount(s) / 2);
}

inline std::size_t LastRecord(std::span<const std::uint8_t> s) {
    return RecordAt(s, RecordCount(s) - 1);
}

// Adds `delta` to the byte at `offset` in the record at `record` and takes it
// off the record's checksum byte, so that the record still reads well.
inline void Retouch(Stream s, std::size_t record, std::size_t offset, int delta) {
    s[record + offset] = static_cast<std::uint8_t>(s[record + offset] + delta);
    const std::size_t checksum = record + s[record];
    s[checksum] = static_cast<std::uint8_t>(s[checksum] - delta);
}

constexpr std::size_t kAddressLow = 4;  // the address's least significant byte
constexpr std::size_t kAddressHigh = 1;
constexpr std::size_t kData = 5;

struct Damage {
    const char* name;
    // Whether every record still reads well: only the digest sees it.
    bool keepsEverySum;
    void (*apply)(Stream s);
};

inline constexpr Damage kDamages[] = {
    {"a data byte of the second record flipped", false,
     [](Stream s) { s[RecordAt(s, 1) + kData + 3] ^= 0x10; }},
    {"the second record's checksum byte changed", false,
     [](Stream s) { ++s[RecordAt(s, 1) + s[RecordAt(s, 1)]]; }},
    {"the second record's count byte made odd", false, [](Stream s) { s[RecordAt(s, 1)] = 20; }},
    {"the second record's count byte 2 less (data length still even)", false,
     [](Stream s) { s[RecordAt(s, 1)] -= 2; }},
    {"the end marker overwritten", false, [](Stream s) { s[s.size() - 1] = 0x15; }},
    {"the end marker where the second record's count stands", false,
     [](Stream s) { s[RecordAt(s, 1)] = 0; }},
    // Random damage can do this: a record's checksum is a sum of its bytes.
    {"two data bytes of one record changed by +1 and -1", true,
     [](Stream s) {
         const std::size_t record = MiddleRecord(s);
         ++s[record + kData + 2];
         --s[record + kData + 9];
     }},
    {"a data byte of the first record changed, its checksum fixed", true,
     [](Stream s) { Retouch(s, 0, kData, 0x21); }},
    {"a data byte of a middle record changed, its checksum fixed", true,
     [](Stream s) { Retouch(s, MiddleRecord(s), kData + 7, 0x21); }},
    {"a data byte of the last record changed, its checksum fixed", true,
     [](Stream s) { Retouch(s, LastRecord(s), kData + 1, 0x21); }},
    // The first record is 16 bytes long: moved onto the second, it leaves
    // 16 bytes unwritten and starts a chunk of its own.
    {"the first record's address moved onto the second's, its checksum fixed", true,
     [](Stream s) { Retouch(s, 0, kAddressLow, 0x10); }},
    {"a record's address moved out of the flash, its checksum fixed", true,
     [](Stream s) { Retouch(s, MiddleRecord(s), kAddressHigh, 0x40); }},
    {"the first two records swapped", true,
     [](Stream s) {
         const auto first = s.begin();
         std::rotate(first, first + static_cast<std::ptrdiff_t>(RecordAt(s, 1)),
                     first + static_cast<std::ptrdiff_t>(RecordAt(s, 2)));
     }},
};

}  // namespace image_damage
