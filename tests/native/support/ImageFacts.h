// The facts of the product's station firmware image, which the stand-in
// shares: its runs in stream order and what follows from them, its download
// chunks and the ranges plugging writes. Written out here, apart from the
// build's own table (tools/firmware/FirmwareFacts.h) and the program's plug
// table, so that the tests check the embedded image and the build's facts
// check against values of their own.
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

// The download's chunks in order: start address and length in 16-bit words.
struct ChunkFact {
    std::uint32_t start;
    std::uint32_t words;
};

inline constexpr ChunkFact kChunks[] = {
    {0x3F1800, 2048}, {0x3F2800, 491},  {0x3FF000, 1466}, {0x3F2BD6, 103},  {0x3FFB74, 103},
    {0x3F2CA4, 735},  {0x3F3400, 2048}, {0x3F4400, 2048}, {0x3F5400, 2048}, {0x3F6400, 2048},
    {0x3F7400, 2048}, {0x3F8400, 2048}, {0x3F9400, 2048}, {0x3FA400, 2048}, {0x3FB400, 1441},
    {0x3EE000, 53},   {0x3FBF42, 2052}, {0x3FCF4A, 1790},
};

// The plug table's ranges in table order: plugging writes them byte by byte.
struct PlugRange {
    std::uint32_t address;
    std::uint32_t length;
};

inline constexpr PlugRange kPlugRanges[] = {
    {0x3FBFB0, 14}, {0x3FD940, 100}, {0x3FD9A4, 128}, {0x3FDA24, 80}, {0x3FDA74, 28},
    {0x3FDA90, 34}, {0x3FDBFC, 6},   {0x3FBF72, 12},  {0x3FC0AA, 2},  {0x3FDC08, 2},
    {0x3FC0E6, 2},  {0x3FDD06, 2},   {0x3FBF80, 2},   {0x3FBF4C, 10},
};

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
