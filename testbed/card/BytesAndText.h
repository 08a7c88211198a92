// Byte helpers for the card model, which runs without a C library.
#pragma once

#include <cstddef>
#include <cstdint>

namespace card {

inline void CopyBytes(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = from[i];
    }
}

inline void FillBytes(std::uint8_t* to, std::uint8_t value, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = value;
    }
}

inline std::size_t TextLength(const char* text) {
    std::size_t n = 0;
    while (text[n] != '\0') {
        ++n;
    }
    return n;
}

inline bool TextEquals(const char* a, const char* b) {
    for (;; ++a, ++b) {
        if (*a != *b) {
            return false;
        }
        if (*a == '\0') {
            return true;
        }
    }
}

// Copies text into a zero-terminated buffer of `capacity` bytes; false when
// it had to be cut.
inline bool CopyText(char* to, std::size_t capacity, const char* from) {
    std::size_t i = 0;
    for (; from[i] != '\0'; ++i) {
        if (i + 1 >= capacity) {
            to[i] = '\0';
            return false;
        }
        to[i] = from[i];
    }
    to[i] = '\0';
    return true;
}

}  // namespace card
