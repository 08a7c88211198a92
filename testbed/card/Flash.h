// The card's flash: the window the firmware lives in, its contents and
// which bytes a download has written. Non-volatile: a home of the model may
// keep it across driver starts (the virtual card driver keeps it in a file).
#pragma once

#include <cstddef>
#include <cstdint>

namespace card {

class Flash {
public:
    // The card's firmware window: the image's records, the stamp below them.
    static constexpr std::uint32_t kBase = 0x003EE000u;
    static constexpr std::uint32_t kEnd = 0x00400000u;  // exclusive
    static constexpr std::uint32_t kSize = kEnd - kBase;

    bool Covers(std::uint32_t address, std::uint32_t count) const {
        return address >= kBase && address <= kEnd && count <= kEnd - address;
    }
    // The caller has checked Covers.
    void Write(std::uint32_t address, const std::uint8_t* bytes, std::uint32_t count);
    std::uint8_t Read(std::uint32_t address) const { return m_contents[address - kBase]; }
    bool Written(std::uint32_t address) const {
        const std::uint32_t at = address - kBase;
        return (m_written[at / 8] >> (at % 8) & 1u) != 0;
    }
    void Clear();

    // Raw state, for a home that keeps it.
    std::uint8_t* contents() { return m_contents; }
    std::uint8_t* writtenMap() { return m_written; }
    static constexpr std::size_t kWrittenMapSize = kSize / 8;

private:
    std::uint8_t m_contents[kSize] = {};
    std::uint8_t m_written[kWrittenMapSize] = {};
};

}  // namespace card
