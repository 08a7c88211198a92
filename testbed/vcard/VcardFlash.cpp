// vcard-flash FILE: reads the virtual card driver's flash file and prints
// the input arguments that make srec_cat write its written bytes: the file
// laid so that its contents sit at their addresses, cropped to the written
// ranges; nothing when no byte is written. A file that is not the card's
// flash file: why, and exit status 1. For scripts/virtual-card, on the build
// machine.
#include <cstdio>
#include <vector>

#include "FlashFileReader.h"
#include "FlashLayout.h"
#include "testbed/card/Flash.h"

namespace {

// The file's first bytes, one more than the layout's to see a longer file,
// and its whole size.
struct FileBytes {
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
};

bool ReadFileBytes(const char* path, FileBytes& file) {
    std::FILE* stream = std::fopen(path, "rb");
    if (stream == nullptr) {
        return false;
    }
    file.bytes.resize(vcard::FlashFileSize() + 1);
    std::size_t kept = 0;
    std::uint8_t chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, stream)) > 0;) {
        for (std::size_t i = 0; i < got && kept < file.bytes.size(); ++i) {
            file.bytes[kept++] = chunk[i];
        }
        file.size += got;
    }
    const bool read = std::ferror(stream) == 0;
    std::fclose(stream);
    file.bytes.resize(kept);
    return read;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vcard-flash FILE\n", stderr);
        return 2;
    }
    FileBytes file;
    if (!ReadFileBytes(argv[1], file)) {
        std::puts("not read");
        return 1;
    }
    const vcard::FlashFile flash =
        vcard::ParseFlashFile(file.bytes.data(), file.bytes.size(), file.size);
    if (!flash.problem.empty()) {
        std::puts(flash.problem.c_str());
        return 1;
    }
    const std::vector<vcard::WrittenRange> ranges = vcard::WrittenRanges(flash);
    if (ranges.empty()) {
        return 0;
    }
    // The header falls below the window and the map above it.
    std::printf("-binary -offset %u -crop\n",
                static_cast<unsigned>(card::Flash::kBase - FLASH_HEADER_SIZE));
    for (const vcard::WrittenRange& range : ranges) {
        std::printf("0x%X 0x%X\n", static_cast<unsigned>(range.start),
                    static_cast<unsigned>(range.end));
    }
    return std::ferror(stdout) == 0 ? 0 : 1;
}
