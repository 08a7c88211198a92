// The version texts and numbers of the card information readout, decoded
// from the answers to the firmware and driver version queries, and the
// adapter's description taken from its answer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/FixedText.h"

namespace driver {

// Both version answers are read from their first six bytes.
inline constexpr std::size_t kVersionAnswerSize = 6;
using VersionAnswer = std::span<const std::uint8_t, kVersionAnswerSize>;

// Three hexadecimal figures of up to 8 digits each and a dot.
using VersionText = text::FixedText<31>;

struct Version {
    VersionText text;     // for the dialog
    std::int32_t number;  // for the update command's gates
};

// Bytes 2, 4 and 0 are the figures, the low bytes of words 1, 2 and 0; the
// number is byte 4 × 16 + byte 2 and leaves byte 0 out.
[[nodiscard]] Version DecodeFirmwareVersion(VersionAnswer answer);

// Words 0, 1 and 2 (little-endian, every bit counts) are the figures; the
// number is (word 0 × 16 + word 1) × 16 + word 2, in 32 bits.
[[nodiscard]] Version DecodeDriverVersion(VersionAnswer answer);

// The text up to its zero byte; one without a zero byte ends with the area.
[[nodiscard]] std::string_view DescriptionText(std::span<const std::uint8_t> area);

}  // namespace driver
