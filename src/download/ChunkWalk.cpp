#include "download/ChunkWalk.h"

#include <cstddef>
#include <cstring>

namespace download {

std::optional<GatheredChunk> ChunkWalk::Next() {
    if (!m_record) {
        return std::nullopt;
    }
    std::uint8_t* const staging = m_staging.bytes;
    const std::uint32_t address = m_record->address;
    std::uint16_t words = 0;
    for (;;) {
        const image::ImageRecord record = *m_record;
        const std::uint32_t length = record.DataLength();
        std::memcpy(staging + std::size_t{2} * words, m_stream.data() + record.DataPosition(),
                    length);
        words = static_cast<std::uint16_t>(words + length / 2);

        m_record = image::NextImageRecord(m_stream, record);
        if (!m_record) {
            return GatheredChunk{{address, words, staging}, true};
        }
        if (record.address + length != m_record->address || 2u * words >= kChunkThreshold) {
            return GatheredChunk{{address, words, staging}, false};
        }
    }
}

}  // namespace download
