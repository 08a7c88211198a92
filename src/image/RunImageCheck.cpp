#include "image/RunImageCheck.h"

#include "image/ImageSelfCheck.h"

namespace image {

bool RunImageCheck::Intact(std::span<const std::uint8_t> stream) {
    if (m_state == State::Unchecked) {
        m_state = CheckBuiltImage(stream, m_builtDigest).intact() ? State::Intact : State::Damaged;
    }
    return m_state == State::Intact;
}

}  // namespace image
