#include "image/ImageSelfCheck.h"

#include "image/ImageDigest.h"
#include "image/ImageRecord.h"

namespace image {

namespace {

// The Motorola S-record checksum: the ones' complement of the low byte of
// the sum of the count, address and data bytes.
std::uint8_t RecordChecksum(std::span<const std::uint8_t> stream, std::size_t position,
                            std::uint8_t count) {
    unsigned sum = 0;
    for (std::size_t i = position; i < position + count; ++i) {
        sum += stream[i];
    }
    return static_cast<std::uint8_t>(~sum);
}

}  // namespace

ImageCheck CheckImageStream(std::span<const std::uint8_t> stream) {
    std::size_t position = 0;
    while (position < stream.size()) {
        const std::uint8_t count = stream[position];
        if (count == kEndMarker) {
            if (position + 1 != stream.size()) {
                return {ImageDamage::EndMarker, position};
            }
            return {ImageDamage::None, position};
        }
        if (count < kRecordOverhead || (count - kRecordOverhead) % 2 != 0) {
            return {ImageDamage::Count, position};
        }
        // The checksum byte stands at position + count.
        if (stream.size() - position <= count) {
            return {ImageDamage::Truncated, position};
        }
        if (stream[position + count] != RecordChecksum(stream, position, count)) {
            return {ImageDamage::Checksum, position};
        }
        position += count + 1u;
    }
    return {ImageDamage::EndMarker, stream.size()};
}

ImageCheck CheckBuiltImage(std::span<const std::uint8_t> stream, std::uint32_t builtDigest) {
    const ImageCheck records = CheckImageStream(stream);
    if (records.intact() && StreamDigest(stream) != builtDigest) {
        return {ImageDamage::Digest, stream.size()};
    }
    return records;
}

}  // namespace image
