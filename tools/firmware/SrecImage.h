// Build-time conversion of an S-record text file (S0 header, S3 data, S5
// optional, S7 last; CR LF or LF) into the image stream the program embeds: each S3
// record as its raw bytes, in file order, then the end marker. Whatever the
// download and the address lookup rely on is checked here, once, so that
// nothing is checked at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace srec {

struct DataRecord {
    int line;
    std::uint32_t address;
    std::uint32_t length;  // data bytes
};

// One past the record's last address, in 64 bits: a record may end at the
// top of the address space.
inline std::uint64_t EndOf(const DataRecord& r) {
    return std::uint64_t{r.address} + r.length;
}

// A message of at most 255 characters, formatted as by snprintf.
template <typename... Args>
std::string Printf(const char* format, Args... args) {
    char text[256];
    (void)std::snprintf(text, sizeof text, format, args...);
    return text;
}

// A maximal stretch of records, in stream order, each beginning where the
// one before it ends.
struct Run {
    std::uint32_t first;
    std::uint64_t end;  // exclusive
    std::size_t records;
    std::size_t bytes;
};

struct Image {
    std::vector<std::uint8_t> stream;  // records, then the end marker
    std::vector<DataRecord> records;
    std::size_t dataBytes = 0;
};

struct Error {
    int line = 0;
    std::string message;  // "expected ..., found ..."
};

// Converts the whole text; false with the first error's line and message.
[[nodiscard]] bool ReadImage(std::string_view text, Image& image, Error& error);

std::vector<Run> RunsOf(const std::vector<DataRecord>& records);

}  // namespace srec
