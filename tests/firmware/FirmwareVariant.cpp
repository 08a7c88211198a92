// firmware-variant [--standin-header] NAME IMAGE OUTPUT: writes a copy of the
// S-record file IMAGE (the stand-in) with one change that the build's facts
// check must refuse, or none (NAME "facts"), for the tests of that check;
// "no-termination" keeps the facts and leaves the S7 record out.
// The copy's S0 header does not mark it as the stand-in unless asked, so
// that a product build takes it as firmware and checks its facts; it is
// never built into a program. Records keep their data bytes; checksums are
// made anew.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SrecImage.h"

namespace {

struct Record {
    std::uint32_t address;
    std::vector<std::uint8_t> data;
};

using Records = std::vector<Record>;

constexpr std::uint32_t kFileNameField = 0x3FBFB0;
constexpr std::uint32_t kRun7First = 0x3EE000;
constexpr std::uint32_t kRun7End = 0x3EE06A;
constexpr std::uint32_t kFullRecordBytes = 16;

Records RecordsOf(const srec::Image& image) {
    Records records;
    std::size_t at = 0;
    while (image.stream[at] != 0) {
        const std::uint8_t count = image.stream[at];
        Record r;
        r.address = static_cast<std::uint32_t>(image.stream[at + 1]) << 24 |
                    static_cast<std::uint32_t>(image.stream[at + 2]) << 16 |
                    static_cast<std::uint32_t>(image.stream[at + 3]) << 8 | image.stream[at + 4];
        r.data.assign(image.stream.begin() + static_cast<std::ptrdiff_t>(at + 5),
                      image.stream.begin() + static_cast<std::ptrdiff_t>(at + count));
        records.push_back(std::move(r));
        at += count + 1u;
    }
    return records;
}

bool InRun7(const Record& r) {
    return r.address >= kRun7First && r.address < kRun7End;
}

// The image's last run moves its first short record 200 records further on:
// the same records, lengths, runs and bytes, other chunk boundaries.
void MoveShortRecord(Records& records) {
    std::size_t start = records.size() - 1;
    while (start > 0 &&
           records[start - 1].address + records[start - 1].data.size() == records[start].address) {
        --start;
    }
    std::size_t shortRecord = start;
    while (records[shortRecord].data.size() == kFullRecordBytes) {
        ++shortRecord;
    }
    std::vector<std::size_t> lengths;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = start; i < records.size(); ++i) {
        lengths.push_back(records[i].data.size());
        bytes.insert(bytes.end(), records[i].data.begin(), records[i].data.end());
    }
    std::swap(lengths[shortRecord - start], lengths[shortRecord - start + 200]);
    std::uint32_t address = records[start].address;
    std::size_t from = 0;
    for (std::size_t i = start; i < records.size(); ++i) {
        const std::size_t length = lengths[i - start];
        records[i].address = address;
        records[i].data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                               bytes.begin() + static_cast<std::ptrdiff_t>(from + length));
        address += static_cast<std::uint32_t>(length);
        from += length;
    }
}

bool Change(const std::string& name, Records& records) {
    if (name == "facts" || name == "no-termination") {
        return true;
    }
    if (name == "fewer-records") {
        records.resize(100);
        return true;
    }
    if (name == "missing-run") {
        std::erase_if(records, InRun7);
        return true;
    }
    if (name == "moved-run") {
        for (Record& r : records) {
            if (InRun7(r)) {
                r.address += 0x100;
            }
        }
        return true;
    }
    if (name == "plug-range-uncovered") {
        std::erase_if(records, [](const Record& r) {
            return r.address <= kFileNameField && kFileNameField < r.address + r.data.size();
        });
        return true;
    }
    if (name == "chunk-layout") {
        MoveShortRecord(records);
        return true;
    }
    return false;
}

void WriteRecord(std::ostream& out, char type, const std::vector<std::uint8_t>& bytes) {
    // bytes: address and data; the count and checksum are added here.
    const unsigned count = static_cast<unsigned>(bytes.size()) + 1;
    unsigned sum = count;
    char hex[4];
    out << 'S' << type;
    (void)std::snprintf(hex, sizeof hex, "%02X", count);
    out << hex;
    for (std::uint8_t b : bytes) {
        sum += b;
        (void)std::snprintf(hex, sizeof hex, "%02X", b);
        out << hex;
    }
    (void)std::snprintf(hex, sizeof hex, "%02X", ~sum & 0xFFu);
    out << hex << "\r\n";
}

std::vector<std::uint8_t> AddressBytes(std::uint32_t address) {
    return {static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
            static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address)};
}

// The S7 record closes the file with the first record's address as the
// start address, as the stand-in's does; the variant "no-termination" goes
// without it.
void Write(std::ostream& out, const std::string& header, const Records& records, bool terminated) {
    std::vector<std::uint8_t> bytes = {0, 0};
    bytes.insert(bytes.end(), header.begin(), header.end());
    WriteRecord(out, '0', bytes);
    for (const Record& r : records) {
        bytes = AddressBytes(r.address);
        bytes.insert(bytes.end(), r.data.begin(), r.data.end());
        WriteRecord(out, '3', bytes);
    }
    if (terminated) {
        WriteRecord(out, '7', AddressBytes(records.front().address));
    }
}

}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    const bool standinHeader = argc > 1 && std::string(argv[1]) == "--standin-header";
    arg += standinHeader ? 1 : 0;
    if (argc - arg != 3) {
        std::fprintf(stderr, "usage: firmware-variant [--standin-header] NAME IMAGE OUTPUT\n");
        return 2;
    }
    const std::string name = argv[arg];
    std::ifstream in(argv[arg + 1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    srec::Image image;
    srec::Error error;
    if (!in || !srec::ReadImage(text.str(), image, error)) {
        std::fprintf(stderr, "%s: cannot read it as S-records\n", argv[arg + 1]);
        return 1;
    }
    Records records = RecordsOf(image);
    if (!Change(name, records)) {
        std::fprintf(stderr, "firmware-variant: no variant %s\n", name.c_str());
        return 2;
    }
    const std::string header = (standinHeader ? "STAND-IN TEST IMAGE, " : "") +
                               std::string("TEST VARIANT ") + name +
                               ", NOT FIRMWARE: NEVER WRITE IT TO A CARD";
    std::ofstream out(argv[arg + 2], std::ios::binary | std::ios::trunc);
    Write(out, header, records, name != "no-termination");
    out.flush();
    return out ? 0 : 1;
}
