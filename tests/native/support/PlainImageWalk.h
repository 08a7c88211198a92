// The image look-up and plugging as a plain walk of the records from the
// first, for every byte: what the differential test and the fuzz target
// hold the program's address index to. It shares no code with the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace plain_walk {

using Stream = std::vector<std::uint8_t>;

// One record as the walk reads it: the addresses it covers, in 64 bits, so
// that nothing wraps.
struct WalkedRecord {
    std::size_t data;  // stream offset of its first data byte
    std::uint64_t first;
    std::uint64_t end;
};

// The records in stream order up to where the walk stops: a count byte of 0
// (the end marker) or below 5, a record that the stream cuts off, or the
// stream's end.
inline std::vector<WalkedRecord> Walk(std::span<const std::uint8_t> s) {
    std::vector<WalkedRecord> records;
    std::size_t at = 0;
    while (at < s.size() && s[at] >= 5 && at + s[at] < s.size()) {
        const std::uint64_t first = std::uint64_t{s[at + 1]} << 24 |
                                    std::uint32_t{s[at + 2]} << 16 | s[at + 3] << 8 | s[at + 4];
        records.push_back({at + 5, first, first + s[at] - 5});
        at += s[at] + 1u;
    }
    return records;
}

// The first record in stream order that covers the address answers.
inline std::optional<std::size_t> WalkLookup(const std::vector<WalkedRecord>& records,
                                             std::uint32_t address) {
    for (const WalkedRecord& r : records) {
        if (r.first <= address && address < r.end) {
            return r.data + (address - r.first);
        }
    }
    return std::nullopt;
}

// Byte i goes to address + i until one is not found or the address space
// ends.
inline void WalkPlug(Stream& s, const std::vector<WalkedRecord>& records, std::uint32_t address,
                     std::size_t count, const std::uint8_t* source) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t at64 = std::uint64_t{address} + i;
        const auto at = at64 > 0xFFFFFFFFu ? std::nullopt
                                           : WalkLookup(records, static_cast<std::uint32_t>(at64));
        if (!at) {
            return;
        }
        s[*at] = source[i];
    }
}

// The stream offset of a byte the program answered, or none.
inline std::optional<std::size_t> Offset(std::span<const std::uint8_t> s,
                                         const std::uint8_t* byte) {
    if (byte == nullptr) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(byte - s.data());
}

}  // namespace plain_walk
