// Texts of a fixed capacity and the number formats the program shows:
// hexadecimal as printf's "%x" writes it, decimal as its "%d". No heap and
// no C library formatting, so that the product carries neither a string
// class's run time nor a printf. Appending beyond the capacity stops at it
// and marks the text cut; the text always ends with a zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace text {

namespace detail {

// Appends what fits of `chars` behind `length` characters; false when some
// did not fit.
inline bool AppendChars(char* storage, std::size_t capacity, std::size_t& length, const char* chars,
                        std::size_t count) {
    const std::size_t room = capacity - length;
    const bool fits = count <= room;
    const std::size_t taken = fits ? count : room;
    for (std::size_t i = 0; i < taken; ++i) {
        storage[length + i] = chars[i];
    }
    length += taken;
    storage[length] = '\0';
    return fits;
}

// The digits of `value` in base 10 or 16 (lower case), most significant
// first, at the end of `digits`; answers where they start.
inline std::size_t WriteDigits(std::uint32_t value, std::uint32_t base, char (&digits)[10]) {
    constexpr char kFigures[] = "0123456789abcdef";
    std::size_t at = sizeof digits;
    do {
        digits[--at] = kFigures[value % base];
        value /= base;
    } while (value != 0);
    return at;
}

}  // namespace detail

template <std::size_t Capacity>
class FixedText {
public:
    FixedText() = default;
    explicit FixedText(std::string_view text) { Append(text); }

    FixedText& operator=(std::string_view text) {
        Clear();
        return Append(text);
    }

    static constexpr std::size_t capacity() { return Capacity; }
    const char* c_str() const { return m_chars; }
    const char* data() const { return m_chars; }
    std::size_t size() const { return m_length; }
    bool empty() const { return m_length == 0; }
    // Some appended characters did not fit.
    bool cut() const { return m_cut; }
    std::string_view view() const { return std::string_view(m_chars, m_length); }
    operator std::string_view() const { return view(); }

    FixedText& Clear() {
        m_length = 0;
        m_chars[0] = '\0';
        m_cut = false;
        return *this;
    }

    FixedText& Append(std::string_view text) {
        if (!detail::AppendChars(m_chars, Capacity, m_length, text.data(), text.size())) {
            m_cut = true;
        }
        return *this;
    }

    FixedText& AppendHex(std::uint32_t value) { return AppendNumber(value, 16, false); }

    FixedText& AppendDecimal(std::int32_t value) {
        // The magnitude in unsigned arithmetic: -INT32_MIN has no int32_t.
        const std::uint32_t magnitude =
            value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
        return AppendNumber(magnitude, 10, value < 0);
    }

    // For a backend that writes the characters itself: the storage, which
    // holds Capacity characters and the zero, and then the length written.
    char* storage() { return m_chars; }
    void SetLength(std::size_t length) {
        m_length = length < Capacity ? length : Capacity;
        m_chars[m_length] = '\0';
        m_cut = false;
    }

    friend bool operator==(const FixedText& a, const FixedText& b) { return a.view() == b.view(); }
    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }

private:
    FixedText& AppendNumber(std::uint32_t magnitude, std::uint32_t base, bool negative) {
        if (negative) {
            Append("-");
        }
        char digits[10];
        const std::size_t at = detail::WriteDigits(magnitude, base, digits);
        return Append(std::string_view(digits + at, sizeof digits - at));
    }

    char m_chars[Capacity + 1] = {};
    std::size_t m_length = 0;
    bool m_cut = false;
};

}  // namespace text
