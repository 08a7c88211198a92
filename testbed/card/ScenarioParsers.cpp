#include "testbed/card/ScenarioParsers.h"

#include "testbed/card/BytesAndText.h"

namespace card {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool ParseNumber(const char* text, std::uint32_t& value) {
    std::uint32_t base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    }
    if (*text == '\0') {
        return false;
    }
    std::uint64_t result = 0;
    for (; *text != '\0'; ++text) {
        const int digit = HexDigit(*text);
        if (digit < 0 || static_cast<std::uint32_t>(digit) >= base) {
            return false;
        }
        result = result * base + static_cast<std::uint32_t>(digit);
        if (result > 0xFFFFFFFFu) {
            return false;
        }
    }
    value = static_cast<std::uint32_t>(result);
    return true;
}

bool ParseHexBytes(const char* text, std::uint8_t* out, std::size_t capacity,
                   std::uint16_t& length) {
    std::size_t n = 0;
    while (*text != '\0') {
        if (IsBlank(*text)) {
            ++text;
            continue;
        }
        const int high = HexDigit(text[0]);
        const int low = high < 0 ? -1 : HexDigit(text[1]);
        if (low < 0 || n == capacity) {
            return false;
        }
        out[n++] = static_cast<std::uint8_t>(high << 4 | low);
        text += 2;
    }
    length = static_cast<std::uint16_t>(n);
    return true;
}

bool ParseYesNo(const char* text, bool& value) {
    if (TextEquals(text, "yes")) {
        value = true;
        return true;
    }
    if (TextEquals(text, "no")) {
        value = false;
        return true;
    }
    return false;
}

bool Words::Next(char* word, std::size_t capacity) {
    while (IsBlank(*m_text)) {
        ++m_text;
    }
    if (*m_text == '\0' || capacity == 0) {
        return false;
    }
    std::size_t n = 0;
    while (*m_text != '\0' && !IsBlank(*m_text)) {
        if (n + 1 >= capacity) {
            return false;
        }
        word[n++] = *m_text++;
    }
    word[n] = '\0';
    return true;
}

}  // namespace card
