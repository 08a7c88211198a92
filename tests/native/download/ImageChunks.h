// The chunks the embedded image must travel in, in the order the card must
// see them (start addresses and lengths in words), and what they carry all
// together: every record's data bytes in stream order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "image/ImageRecord.h"

namespace download_test {

struct Chunk {
    std::uint32_t address;
    std::uint16_t words;
};

inline constexpr Chunk kImageChunks[] = {
    {0x003F1800, 2048}, {0x003F2800, 491},  {0x003FF000, 1466}, {0x003F2BD6, 103},
    {0x003FFB74, 103},  {0x003F2CA4, 735},  {0x003F3400, 2048}, {0x003F4400, 2048},
    {0x003F5400, 2048}, {0x003F6400, 2048}, {0x003F7400, 2048}, {0x003F8400, 2048},
    {0x003F9400, 2048}, {0x003FA400, 2048}, {0x003FB400, 1441}, {0x003EE000, 53},
    {0x003FBF42, 2052}, {0x003FCF4A, 1790},
};
inline constexpr std::size_t kChunkCount = std::size(kImageChunks);

inline std::vector<std::uint8_t> DataInStreamOrder(std::span<const std::uint8_t> stream) {
    std::vector<std::uint8_t> data;
    for (auto r = image::FirstImageRecord(stream); r; r = image::NextImageRecord(stream, *r)) {
        const auto* begin = stream.data() + r->DataPosition();
        data.insert(data.end(), begin, begin + r->DataLength());
    }
    return data;
}

}  // namespace download_test
