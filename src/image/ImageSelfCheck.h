// The embedded image's own check: the record stream as it was built, before
// plugging changes any data byte. Every record's checksum, every count byte
// and the end marker are verified in one pass, then the whole stream against
// the digest the build stored apart from it.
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
    // Every record reads well, yet the stream is not the one the build wrote:
    // damage that kept each record's sum, such as two bytes that make up for
    // each other, a byte changed along with its checksum, or records moved or
    // swapped. It names no record.
    Digest,
};

struct ImageCheck {
    ImageDamage damage;
    // Stream offset of the byte found wrong: the count byte of the record at
    // fault, the end marker that stands too early, or the stream's size (also
    // for a digest that does not match).
    std::size_t position;

    bool intact() const { return damage == ImageDamage::None; }
};

// Checks a stream as the build wrote it. Plugging changes data bytes but
// leaves the checksums as stored, so a plugged image fails this check: it
// belongs before the first plugging of a run.
[[nodiscard]] ImageCheck CheckImageStream(std::span<const std::uint8_t> stream);

// CheckImageStream, and for a stream whose records all read well, its digest
// against `builtDigest`, the one the build computed.
[[nodiscard]] ImageCheck CheckBuiltImage(std::span<const std::uint8_t> stream,
                                         std::uint32_t builtDigest);

}  // namespace image
