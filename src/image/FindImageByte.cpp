#include "image/FindImageByte.h"

#include "image/ImageRecord.h"

namespace image {

std::uint8_t* FindImageByte(std::span<std::uint8_t> stream, std::uint32_t address) {
    return FindImageByteFrom(stream, 0, address);
}

std::uint8_t* FindImageByteFrom(std::span<std::uint8_t> stream, std::size_t position,
                                std::uint32_t address) {
    for (auto record = ReadImageRecord(stream, position); record;
         record = NextImageRecord(stream, *record)) {
        // address - A < L rather than address < A + L: a record that ends at
        // the top of the address space must not wrap round to cover 0.
        if (record->address <= address && address - record->address < record->DataLength()) {
            return stream.data() + record->DataPosition() + (address - record->address);
        }
    }
    return nullptr;
}

}  // namespace image
