// Plugging: the card's production records and the file name written into
// the image in place, each byte located on its own (through an index of the
// image's records, with the answers of FindImageByte).
#pragma once

#include <cstdint>
#include <span>

#include "image/FirmwareImage.h"
#include "image/ImageAddressIndex.h"
#include "image/PdaStore.h"

namespace image {

// Writes count source bytes from address on, each located through the index
// of the image; stops at the first address no record covers, or at the top
// of the address space, leaving what was written.
void PlugBytes(ImageAddressIndex& index, std::uint32_t address, std::uint16_t count,
               const std::uint8_t* source);

// Every entry of the plug table, in table order: the file name, or the
// production record the entry names when the store has it with the length
// the entry asks for.
void PlugImage(FirmwareImage image, const PdaStore& pda, std::span<const std::uint8_t> plugTable);

}  // namespace image
