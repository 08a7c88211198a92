#include "image/ImageAddressIndex.h"

#include "image/FindImageByte.h"
#include "image/ImageRecord.h"

namespace image {

ImageAddressIndex::ImageAddressIndex(std::span<std::uint8_t> stream) : m_stream(stream), m_spans{} {
    // The span being gathered, and where its next record would stand.
    Span open{};
    std::size_t openNext = 0;
    bool isOpen = false;
    for (auto r = FirstImageRecord(stream); r; r = NextImageRecord(stream, *r)) {
        const std::uint32_t length = r->DataLength();
        // Covers nothing, yet the walk goes on behind it; the next record
        // then does not stand where the span's next would.
        if (length == 0) {
            continue;
        }
        if (isOpen && r->position == openNext && length == open.length && r->address == open.end) {
            open.end += length;
            openNext = r->NextPosition();
            continue;
        }
        if (isOpen) {
            m_spans[m_spanCount++] = open;
            isOpen = false;
        }
        if (m_spanCount == kSpans) {
            m_rest = r->position;
            m_hasRest = true;
            break;
        }
        open = Span{r->position, std::uint64_t{r->address} + length, r->address, length};
        openNext = r->NextPosition();
        isOpen = true;
    }
    if (isOpen) {
        m_spans[m_spanCount++] = open;
    }
    for (std::size_t i = 0; i < m_spanCount && m_disjoint; ++i) {
        for (std::size_t j = i + 1; j < m_spanCount; ++j) {
            if (m_spans[i].first < m_spans[j].end && m_spans[j].first < m_spans[i].end) {
                m_disjoint = false;
                break;
            }
        }
    }
}

std::uint8_t* ImageAddressIndex::ByteIn(const Span& span, std::uint32_t address) const {
    const std::uint32_t offset = address - span.first;
    const std::size_t stride = span.length + kRecordOverhead + 1;
    return m_stream.data() + span.position + offset / span.length * stride + kDataOffset +
           offset % span.length;
}

std::uint8_t* ImageAddressIndex::Find(std::uint32_t address) {
    if (m_disjoint && m_lastSpan < m_spanCount && m_spans[m_lastSpan].Covers(address)) {
        return ByteIn(m_spans[m_lastSpan], address);
    }
    // In stream order, so the first span that covers the address holds the
    // first covering record; inside a span no two records cover one address.
    for (std::size_t i = 0; i < m_spanCount; ++i) {
        if (m_spans[i].Covers(address)) {
            m_lastSpan = i;
            return ByteIn(m_spans[i], address);
        }
    }
    return m_hasRest ? FindImageByteFrom(m_stream, m_rest, address) : nullptr;
}

}  // namespace image
