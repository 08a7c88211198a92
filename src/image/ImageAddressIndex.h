// Byte address to its data byte, for many look-ups in one image: the record
// walk is done once and its records gathered into spans, so that a look-up
// visits a few spans instead of thousands of records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace image {

class ImageAddressIndex {
public:
    // A firmware image needs a few dozen (the embedded one 23): a span ends
    // only where a run ends or the record length changes. A stream with
    // more has the records behind the last span walked on each look-up
    // that the spans do not answer.
    static constexpr std::size_t kSpans = 64;

    explicit ImageAddressIndex(std::span<std::uint8_t> stream);

    // What FindImageByte(stream, address) answers, for as long as the
    // stream's counts and addresses stay as they were; writing data bytes,
    // as plugging does, keeps the index right. Remembers the span that
    // answered, where the next byte of a plug most likely lies.
    [[nodiscard]] std::uint8_t* Find(std::uint32_t address);

private:
    // Records that follow one another in the stream, all of one data length
    // (at least 1), each beginning at the address where the one before
    // ends: record k's count byte stands at position + k * (length + 6).
    struct Span {
        std::size_t position;  // the first record's count byte
        std::uint64_t end;     // exclusive; above 2^32 when the last record reaches the top
        std::uint32_t first;
        std::uint32_t length;

        bool Covers(std::uint32_t address) const { return first <= address && address < end; }
    };

    std::uint8_t* ByteIn(const Span& span, std::uint32_t address) const;

    std::span<std::uint8_t> m_stream;
    Span m_spans[kSpans];
    std::size_t m_spanCount = 0;
    // The first record the spans had no room for, when the walk reached one.
    std::size_t m_rest = 0;
    bool m_hasRest = false;
    // No address lies in two spans: any span that covers an address then
    // holds its first covering record, the remembered one included.
    bool m_disjoint = true;
    std::size_t m_lastSpan = 0;
};

}  // namespace image
