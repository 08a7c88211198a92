// The card's flash as the virtual card driver keeps it in the prefix
// (C:\vcard\flash.bin): a header, the window's contents and its written map.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FlashFile {
    // Empty when the file was read and has the documented layout.
    std::string problem;
    // Bit 0: the card runs the downloaded firmware.
    std::uint32_t flags = 0;
    // One entry per byte of the window, from its base on.
    std::vector<std::uint8_t> contents;
    std::vector<bool> written;
};

inline constexpr char kFlashFilePath[] = "C:\\vcard\\flash.bin";
FlashFile ReadFlashFile();
