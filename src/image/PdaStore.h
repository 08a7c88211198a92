// The main dialog's copy of the card's production data area: 512 16-bit
// little-endian words as the driver delivers them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/ByteOrder.h"

namespace image {

struct PdaStore {
    static constexpr std::size_t kWords = 512;
    static constexpr std::size_t kBytes = 2 * kWords;
    std::uint8_t bytes[kBytes];

    std::uint16_t Word(std::size_t index) const { return byteorder::Load16Le(bytes + 2 * index); }
};

}  // namespace image
