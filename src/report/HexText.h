// Hexadecimal figures with a fixed number of digits, for the report's texts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/FixedText.h"

namespace report {

template <std::size_t Capacity>
void AppendHexDigits(text::FixedText<Capacity>& out, std::uint32_t value, int digits) {
    constexpr char kFigures[] = "0123456789abcdef";
    char figures[8];
    for (int i = digits - 1; i >= 0; --i) {
        figures[i] = kFigures[value & 0xF];
        value >>= 4;
    }
    out.Append(std::string_view(figures, static_cast<std::size_t>(digits)));
}

// Bytes as the scenarios write them: two digits each, a blank between.
template <std::size_t Capacity>
void AppendHexBytes(text::FixedText<Capacity>& out, const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            out.Append(" ");
        }
        AppendHexDigits(out, bytes[i], 2);
    }
}

}  // namespace report
