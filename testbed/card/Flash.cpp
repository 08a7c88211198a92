#include "testbed/card/Flash.h"

#include "testbed/card/BytesAndText.h"

namespace card {

void Flash::Write(std::uint32_t address, const std::uint8_t* bytes, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t at = address - kBase + i;
        m_contents[at] = bytes[i];
        m_written[at / 8] = static_cast<std::uint8_t>(m_written[at / 8] | 1u << (at % 8));
    }
}

void Flash::Clear() {
    FillBytes(m_contents, 0, kSize);
    FillBytes(m_written, 0, kWrittenMapSize);
}

}  // namespace card
