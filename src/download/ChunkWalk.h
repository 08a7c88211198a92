// The grouping of the image's records into the chunks of a download: records
// that follow one another without a gap are gathered into the staging buffer
// until 4096 bytes or more are in it, and a gap, the threshold or the end of
// the stream closes the chunk. Requests are the caller's business.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "download/DownloadChunk.h"
#include "download/StagingBuffer.h"
#include "image/ImageRecord.h"

namespace download {

// Chunks close once this many bytes are gathered.
inline constexpr std::uint32_t kChunkThreshold = 4096;
// The most data one record carries: a count byte of 255 less the address and
// the checksum.
inline constexpr std::uint32_t kLargestRecordData = 0xFF - image::kRecordOverhead;
// Below the threshold before its last record is added: a chunk never
// outgrows this.
inline constexpr std::uint32_t kLargestChunk = kChunkThreshold + kLargestRecordData;
static_assert(kLargestChunk <= StagingBuffer::kSize);

struct GatheredChunk {
    DownloadChunk chunk;  // its bytes are the staging buffer's first ones
    bool last;            // holds the record before the end marker
};

// Walks the stream once, chunk by chunk:
//   ChunkWalk walk(stream, staging);
//   while (const auto gathered = walk.Next()) ...
// Each chunk is gathered from byte 0 of the staging buffer, over the one
// before it; bytes behind it keep what was there. The walk counts whole
// words: the converter lets no record of odd data length through.
class ChunkWalk {
public:
    ChunkWalk(std::span<const std::uint8_t> stream, StagingBuffer& staging)
        : m_stream(stream), m_staging(staging), m_record(image::FirstImageRecord(stream)) {}

    // The next chunk, gathered; nothing once the last one was given, or at
    // once for a stream without a record.
    [[nodiscard]] std::optional<GatheredChunk> Next();

private:
    std::span<const std::uint8_t> m_stream;
    StagingBuffer& m_staging;
    std::optional<image::ImageRecord> m_record;  // the first record not yet gathered
};

}  // namespace download
