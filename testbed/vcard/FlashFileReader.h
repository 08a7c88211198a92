// The flash reader: what the virtual card driver's flash.bin (FlashLayout.h)
// holds, from its bytes. One reader for every home that reads the file:
// scripts/virtual-card (through the host tool vcard-flash) and the Wine
// tests, each reading the file its own way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vcard {

struct FlashFile {
    // Empty when the bytes have the layout; else why they are not this
    // card's flash file.
    std::string problem;
    // FLASH_FLAG_RUNS_DOWNLOADED: the card runs the downloaded firmware.
    std::uint32_t flags = 0;
    // One entry per byte of the window, from its base on.
    std::vector<std::uint8_t> contents;
    std::vector<bool> written;
};

// A run of written bytes, in addresses; end exclusive.
struct WrittenRange {
    std::uint32_t start;
    std::uint32_t end;
};

// The file's size in bytes, by the layout.
std::size_t FlashFileSize();

// A file of fileSize bytes from its first count bytes (FlashFileSize() + 1
// are enough to tell a longer file).
FlashFile ParseFlashFile(const std::uint8_t* bytes, std::size_t count, std::uint64_t fileSize);

// The written bytes as ranges, in address order, contiguous bytes as one.
std::vector<WrittenRange> WrittenRanges(const FlashFile& flash);

}  // namespace vcard
