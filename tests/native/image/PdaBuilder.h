// Production data stores for the tests: records of chosen codes and data,
// or raw words where a test needs a broken store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "common/ByteOrder.h"
#include "image/PdaStore.h"

namespace image_test {

class PdaBuilder {
public:
    // A record with the right length word for its data bytes.
    PdaBuilder& Record(std::uint16_t code, const std::vector<std::uint8_t>& data) {
        return RecordWithLength(code, static_cast<std::uint16_t>(data.size() / 2 + 1), data);
    }
    // A record whose length word says `lengthWord`, whatever data it has.
    PdaBuilder& RecordWithLength(std::uint16_t code, std::uint16_t lengthWord,
                                 const std::vector<std::uint8_t>& data) {
        Word(lengthWord);
        Word(code);
        for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
            Word(byteorder::Load16Le(&data[i]));
        }
        return *this;
    }
    PdaBuilder& End() { return Word(2).Word(0); }
    // Zero words up to word `index`, so that the next one lands there.
    PdaBuilder& PadTo(std::size_t index) {
        while (m_words.size() < index) {
            m_words.push_back(0);
        }
        return *this;
    }
    PdaBuilder& Word(std::uint16_t value) {
        m_words.push_back(value);
        return *this;
    }
    // Fills the store; words past the built ones are zero.
    void Into(image::PdaStore& store) const {
        std::memset(store.bytes, 0, sizeof store.bytes);
        for (std::size_t i = 0; i < m_words.size() && i < image::PdaStore::kWords; ++i) {
            store.bytes[2 * i] = static_cast<std::uint8_t>(m_words[i]);
            store.bytes[2 * i + 1] = static_cast<std::uint8_t>(m_words[i] >> 8);
        }
    }

private:
    std::vector<std::uint16_t> m_words;
};

// Data bytes first, first + 1, ... for a record of `count` bytes.
inline std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t first) {
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<std::uint8_t>(first + i);
    }
    return bytes;
}

}  // namespace image_test
