// The chunks the embedded image must travel in, in the order the card must
// see them (start addresses and lengths in words), and what they carry all
// together: every record's data bytes in stream order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "support/ImageFacts.h"
#include "support/PlainImageWalk.h"

namespace download_test {

struct Chunk {
    std::uint32_t address;
    std::uint16_t words;
};

inline constexpr std::size_t kChunkCount = std::size(image_test::kChunks);

// The image's facts, in the download's units.
constexpr std::array<Chunk, kChunkCount> ImageChunks() {
    std::array<Chunk, kChunkCount> chunks{};
    for (std::size_t i = 0; i < kChunkCount; ++i) {
        chunks[i].address = image_test::kChunks[i].start;
        chunks[i].words = static_cast<std::uint16_t>(image_test::kChunks[i].words);
    }
    return chunks;
}
inline constexpr std::array<Chunk, kChunkCount> kImageChunks = ImageChunks();

// Read by a walk of the tests' own, so that a fault of the program's record
// reader cannot hide on both sides.
inline std::vector<std::uint8_t> DataInStreamOrder(std::span<const std::uint8_t> stream) {
    std::vector<std::uint8_t> data;
    for (const plain_walk::WalkedRecord& r : plain_walk::Walk(stream)) {
        const auto* begin = stream.data() + r.data;
        data.insert(data.end(), begin, begin + (r.end - r.first));
    }
    return data;
}

}  // namespace download_test
