// The least any download must do, for comparison with one whole update: the
// image's 53,332 data bytes copied twice, into a gathering buffer and from
// there into the request's data area, a chunk of the download's size at a
// time.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "download/ChunkWalk.h"
#include "download/StagingBuffer.h"
#include "driver/DriverContract.h"
#include "image/FirmwareImage.h"
#include "image/ImageRecord.h"

namespace {

constexpr std::size_t kImageDataBytes = 53332;

std::uint8_t g_data[kImageDataBytes];
std::uint8_t g_staging[download::StagingBuffer::kSize];
std::uint8_t g_area[driver::kDataAreaSize];

// Kept out of line: the count is taken over this function.
[[gnu::noinline]] void CopyImageBytesTwice() {
    for (std::size_t at = 0; at < kImageDataBytes; at += download::kChunkThreshold) {
        const std::size_t n = kImageDataBytes - at < download::kChunkThreshold
                                  ? kImageDataBytes - at
                                  : download::kChunkThreshold;
        std::memcpy(g_staging, g_data + at, n);
        std::memcpy(g_area, g_staging, n);
        // The copies must happen, whatever the optimiser sees of their use.
        asm volatile("" : : "r"(g_area), "r"(g_staging) : "memory");
    }
}

}  // namespace

int main() {
    const std::span<const std::uint8_t> stream = image::EmbeddedFirmwareImage().Stream();
    std::size_t bytes = 0;
    for (auto r = image::FirstImageRecord(stream); r; r = image::NextImageRecord(stream, *r)) {
        if (bytes + r->DataLength() > sizeof g_data) {
            break;
        }
        std::memcpy(g_data + bytes, stream.data() + r->DataPosition(), r->DataLength());
        bytes += r->DataLength();
    }
    if (bytes != kImageDataBytes) {
        std::fprintf(stderr, "copy-twice: the image has %zu data bytes, not %zu\n", bytes,
                     kImageDataBytes);
        return 1;
    }
    CopyImageBytesTwice();
    std::printf("copy-twice: %zu bytes copied twice\n", bytes);
    return 0;
}
