// The facts of the station firmware 0.83 that the program announces and
// plugs as "S10008c3.HEX": what any image the build embeds must show, the
// stand-in included. The build checks the S-record file against them before
// anything is built from it; they are stated here and nowhere else in the
// build. (Where its plug ranges lie and how the download cuts chunks are the
// program's own constants, image/PlugTable.h and download/ChunkWalk.h.)
#pragma once

#include <cstddef>
#include <cstdint>

namespace srec::facts {

inline constexpr std::size_t kRecords = 3338;
inline constexpr std::size_t kDataBytes = 53332;

// Records by their number of data bytes.
struct LengthFact {
    std::uint32_t dataBytes;
    std::size_t records;
};

inline constexpr LengthFact kLengths[] = {
    {16, 3327}, {14, 3}, {12, 3}, {10, 1}, {6, 1}, {2, 3},
};

// The runs in stream order: maximal stretches of records, each beginning
// where the one before it ends.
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

// The chunks the download writes, in order: start address and 16-bit words.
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

}  // namespace srec::facts
