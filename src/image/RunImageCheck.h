// The image's own check for a whole run of the program: made before the
// first plugging and kept. Plugging changes data bytes under unchanged
// checksums, so once plugged the image can no longer be checked, and the
// first answer stands.
#pragma once

#include <cstdint>
#include <span>

namespace image {

class RunImageCheck {
public:
    // `builtDigest`: the stream's digest as the build computed it.
    explicit RunImageCheck(std::uint32_t builtDigest) : m_builtDigest(builtDigest) {}

    // Whether the stream is as the build wrote it (CheckBuiltImage): checked
    // on the first call only.
    [[nodiscard]] bool Intact(std::span<const std::uint8_t> stream);

private:
    enum class State : std::uint8_t { Unchecked, Intact, Damaged };
    std::uint32_t m_builtDigest;
    State m_state = State::Unchecked;
};

}  // namespace image
