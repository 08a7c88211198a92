// Small parsers for scenario values, without a C library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace card {

bool IsBlank(char c);
int HexDigit(char c);
// Decimal, or hexadecimal after "0x"; 32 bits.
bool ParseNumber(const char* text, std::uint32_t& value);
// Hex bytes, optionally separated by blanks: "01 00 00 00" or "01000000".
bool ParseHexBytes(const char* text, std::uint8_t* out, std::size_t capacity,
                   std::uint16_t& length);
bool ParseYesNo(const char* text, bool& value);

// Blank-separated words of a value.
class Words {
public:
    explicit Words(const char* text) : m_text(text) {}
    // Copies the next word; false when there is none or it does not fit.
    bool Next(char* word, std::size_t capacity);

private:
    const char* m_text;
};

}  // namespace card
