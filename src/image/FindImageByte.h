// Byte address to its data byte in the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace image {

// The data byte that holds `address`, writable, or nullptr when no record
// covers it. The first covering record in stream order answers; every call
// walks from the first record. Plugging, which asks for hundreds of bytes,
// goes through an ImageAddressIndex instead.
[[nodiscard]] std::uint8_t* FindImageByte(std::span<std::uint8_t> stream, std::uint32_t address);

// The same walk from the record whose count byte stands at `position`,
// a position the walk from the first record reaches.
[[nodiscard]] std::uint8_t* FindImageByteFrom(std::span<std::uint8_t> stream, std::size_t position,
                                              std::uint32_t address);

}  // namespace image
