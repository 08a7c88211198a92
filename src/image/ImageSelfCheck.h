// The embedded image's own check: the record stream as it was built, before
// plugging changes any data byte. Every record's checksum, every count byte
// and the end marker are verified in one pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace image {

enum class ImageDamage : std::uint8_t {
    None,
    // A record's checksum byte does not match its count, address and data.
    Checksum,
    // A count byte below 5 (no whole address) or one that gives an odd number
    // of data bytes (the download counts the data in 16-bit words).
    Count,
    // No end marker where the stream ends: the stream goes on past an end
    // marker, or ends after a whole record without one.
    EndMarker,
    // The stream ends inside a record.
    Truncated,
};

struct ImageCheck {
    ImageDamage damage;
    // Stream offset of the byte found wrong: the count byte of the record at
    // fault, the end marker that stands too early, or the stream's size.
    std::size_t position;

    bool intact() const { return damage == ImageDamage::None; }
};

// Checks a stream as the build wrote it. Plugging changes data bytes but
// leaves the checksums as stored, so a plugged image fails this check: it
// belongs before the first plugging of a run.
[[nodiscard]] ImageCheck CheckImageStream(std::span<const std::uint8_t> stream);

}  // namespace image
