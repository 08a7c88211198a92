#include "SrecText.h"

namespace reference {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// One line without its line end; answers what is wrong with it, or "".
std::string ReadLine(std::string_view line, SrecFile& file) {
    if (line.size() < 4 || line[0] != 'S') {
        return "not an S-record";
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 2; i < line.size(); i += 2) {
        const int high = HexValue(line[i]);
        const int low = i + 1 < line.size() ? HexValue(line[i + 1]) : -1;
        if (high < 0 || low < 0) {
            return "bad hex";
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    if (bytes[0] + 1u != bytes.size()) {
        return "count does not match the line";
    }
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        sum += bytes[i];
    }
    if (static_cast<std::uint8_t>(~sum) != bytes.back()) {
        return "bad checksum";
    }
    std::size_t addressBytes = 0;
    switch (line[1]) {
        case '1':
            addressBytes = 2;
            break;
        case '2':
            addressBytes = 3;
            break;
        case '3':
            addressBytes = 4;
            break;
        default:
            return "";  // header, count or start record
    }
    if (bytes.size() < addressBytes + 2) {
        return "too short for its address";
    }
    SrecRecord record{0, {}};
    for (std::size_t i = 1; i <= addressBytes; ++i) {
        record.address = record.address << 8 | bytes[i];
    }
    record.data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(1 + addressBytes),
                       bytes.end() - 1);
    file.records.push_back(std::move(record));
    return "";
}

}  // namespace

SrecFile ParseSrecText(std::string_view text) {
    SrecFile file;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        if (const std::string problem = ReadLine(line, file); !problem.empty()) {
            file.problem = "line " + std::to_string(lineNumber) + ": " + problem;
            return file;
        }
    }
    return file;
}

const SrecFile& EmbeddedSrec() {
    static const SrecFile file = ParseSrecText(EmbeddedSrecText());
    return file;
}

}  // namespace reference
