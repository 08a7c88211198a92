#include "image/ImageAddressIndex.h"

#include "image/FindImageByte.h"
#include "image/ImageRecord.h"

namespace image {

namespace {
// From one record's count byte to the next one's.
constexpr std::size_t Stride(std::uint32_t length) {
    return length + kRecordOverhead + 1;
}
}  // namespace

ImageAddressIndex::ImageAddressIndex(std::span<std::uint8_t> stream) : m_stream(stream), m_spans{} {
    // Where the last span's next record would stand.
    std::size_t spanNext = 0;
    for (auto r = FirstImageRecord(stream); r; r = NextImageRecord(stream, *r)) {
        const std::uint32_t length = r->DataLength();
        // Covers nothing, yet the walk goes on behind it; the next record
        // then does not stand where the span's next would.
        if (length == 0) {
            continue;
        }
        if (m_spanCount > 0) {
            Span& last = m_spans[m_spanCount - 1];
            if (r->position == spanNext && length == last.length && r->address == last.end) {
                last.end += length;
                spanNext = r->NextPosition();
                continue;
            }
        }
        if (m_spanCount == kSpans) {
            m_rest = r->position;
            m_hasRest = true;
            return;
        }
        m_spans[m_spanCount++] =
            Span{r->position, std::uint64_t{r->address} + length, r->address, length};
        spanNext = r->NextPosition();
    }
}

std::uint8_t* ImageAddressIndex::Find(std::uint32_t address) const {
    // In stream order, so the first span that covers the address holds the
    // first covering record; inside a span no two records cover one address.
    for (std::size_t i = 0; i < m_spanCount; ++i) {
        const Span& span = m_spans[i];
        if (span.first <= address && address < span.end) {
            const std::uint32_t offset = address - span.first;
            return m_stream.data() + span.position + offset / span.length * Stride(span.length) +
                   kDataOffset + offset % span.length;
        }
    }
    return m_hasRest ? FindImageByteFrom(m_stream, m_rest, address) : nullptr;
}

}  // namespace image
