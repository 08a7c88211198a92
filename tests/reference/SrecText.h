// The firmware's S-record file read as text: the data records (S1, S2, S3)
// in file order, each its address and data bytes, with their checksums
// verified. Header, count and start records are read past.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

struct SrecRecord {
    std::uint32_t address;
    std::vector<std::uint8_t> data;
};

struct SrecFile {
    std::vector<SrecRecord> records;
    std::string problem;  // empty when every line was read
};

SrecFile ParseSrecText(std::string_view text);

// The S-record file this build embeds in the program, as its text.
std::string_view EmbeddedSrecText();
// ... read once.
const SrecFile& EmbeddedSrec();

}  // namespace reference
