// One plug on its own: through an address index made for it alone, as
// against the one index that plugging keeps over all the entries of the
// table.
#pragma once

#include <cstdint>
#include <span>

#include "image/ImageAddressIndex.h"
#include "image/Plugging.h"

namespace plug_on_its_own {

inline void PlugBytes(std::span<std::uint8_t> stream, std::uint32_t address, std::uint16_t count,
                      const std::uint8_t* source) {
    image::ImageAddressIndex index(stream);
    image::PlugBytes(index, address, count, source);
}

}  // namespace plug_on_its_own
