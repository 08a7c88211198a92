// Small image streams for the tests, with right checksums: records of
// chosen addresses and lengths, raw bytes where a test needs a broken one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace image_test {

class StreamBuilder {
public:
    // A record whose data bytes are first, first + 1, ...
    StreamBuilder& Record(std::uint32_t address, std::size_t length, std::uint8_t first = 0xA0) {
        const std::size_t start = m_bytes.size();
        m_bytes.push_back(static_cast<std::uint8_t>(length + 5));
        for (int shift = 24; shift >= 0; shift -= 8) {
            m_bytes.push_back(static_cast<std::uint8_t>(address >> shift));
        }
        for (std::size_t i = 0; i < length; ++i) {
            m_bytes.push_back(static_cast<std::uint8_t>(first + i));
        }
        unsigned sum = 0;
        for (std::size_t i = start; i < m_bytes.size(); ++i) {
            sum += m_bytes[i];
        }
        m_bytes.push_back(static_cast<std::uint8_t>(~sum));
        m_positions.push_back(start);
        return *this;
    }
    StreamBuilder& Raw(std::initializer_list<std::uint8_t> bytes) {
        m_bytes.insert(m_bytes.end(), bytes);
        return *this;
    }
    StreamBuilder& End() { return Raw({0}); }

    std::vector<std::uint8_t>& bytes() { return m_bytes; }
    // Stream offset of data byte `index` of the record added as number `record`.
    std::size_t DataPosition(std::size_t record, std::size_t index = 0) const {
        return m_positions[record] + 5 + index;
    }

private:
    std::vector<std::uint8_t> m_bytes;
    std::vector<std::size_t> m_positions;
};

}  // namespace image_test
