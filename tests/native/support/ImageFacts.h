// The facts of the product's station firmware image, which the stand-in
// shares: its runs in stream order and what follows from them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace image_test {

struct RunFact {
    std::uint32_t first;
    std::uint32_t end;  // exclusive
    std::size_t records;
    std::size_t bytes;
};

inline constexpr RunFact kRuns[] = {
    {0x3F1800, 0x3F2BD6, 318, 5078}, {0x3FF000, 0x3FFB74, 185, 2932},
    {0x3F2BD6, 0x3F2CA4, 13, 206},   {0x3FFB74, 0x3FFC42, 13, 206},
    {0x3F2CA4, 0x3F3262, 92, 1470},  {0x3F3400, 0x3FBF42, 2229, 35650},
    {0x3EE000, 0x3EE06A, 7, 106},    {0x3FBF42, 0x3FDD46, 481, 7684},
};

inline constexpr std::size_t kStreamSize = 73361;

// Stream offset of the count byte of run `run`'s first record (0-based):
// each record takes its data bytes plus count, address and checksum.
constexpr std::size_t RunPosition(std::size_t run) {
    std::size_t position = 0;
    for (std::size_t i = 0; i < run; ++i) {
        position += kRuns[i].bytes + 6 * kRuns[i].records;
    }
    return position;
}

}  // namespace image_test
