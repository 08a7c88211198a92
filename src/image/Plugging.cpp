#include "image/Plugging.h"

#include "common/ByteOrder.h"
#include "image/FindPdaRecord.h"
#include "image/ImageAddressIndex.h"
#include "image/ImageRecord.h"
#include "image/PlugTable.h"

using byteorder::Load32Le;

namespace image {

void PlugBytes(ImageAddressIndex& index, std::uint32_t address, std::uint16_t count,
               const std::uint8_t* source) {
    for (std::uint16_t i = 0; i < count; ++i) {
        // No byte lies beyond 0xFFFFFFFF: a plug that reaches it stops there
        // rather than wrap round to address 0.
        std::uint8_t* byte = address + i < address ? nullptr : index.Find(address + i);
        if (byte == nullptr) {
            return;
        }
        *byte = source[i];
    }
}

void PlugImage(FirmwareImage image, const PdaStore& pda, std::span<const std::uint8_t> plugTable) {
    // Plugging writes data bytes only, so one index serves every entry.
    ImageAddressIndex index(image.Stream());
    for (auto record = FirstImageRecord(plugTable); record;
         record = NextImageRecord(plugTable, *record)) {
        // An entry too short for its three numbers plugs nothing.
        if (record->DataLength() < kPlugLengthOffset + 4) {
            continue;
        }
        const std::uint8_t* data = plugTable.data() + record->DataPosition();
        const std::uint32_t code = Load32Le(data + kPlugCodeOffset);
        const std::uint32_t plugAddress = Load32Le(data + kPlugAddressOffset);
        const std::uint32_t length = Load32Le(data + kPlugLengthOffset);
        if (code == kFileNamePlug) {
            PlugBytes(index, plugAddress, kFileNameBytes,
                      reinterpret_cast<const std::uint8_t*>(kFirmwareFileName));
            continue;
        }
        const auto plugLength = static_cast<std::uint16_t>(length);
        if (const std::uint8_t* found = FindPdaRecord(pda, static_cast<PDR>(code), plugLength)) {
            PlugBytes(index, plugAddress, plugLength, found);
        }
    }
}

}  // namespace image
