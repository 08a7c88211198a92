#include "FlashFile.h"

#include <windows.h>

#include "common/ByteOrder.h"
#include "testbed/card/Flash.h"

namespace {

constexpr char kMagic[8] = {'V', 'C', 'F', 'L', 'A', 'S', 'H', '\0'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kVersionOffset = 8;
constexpr std::size_t kBaseOffset = 12;
constexpr std::size_t kSizeOffset = 16;
constexpr std::size_t kFlagsOffset = 20;
constexpr std::size_t kHeaderSize = 24;
constexpr std::size_t kMapSize = card::Flash::kSize / 8;
constexpr std::size_t kFileSize = kHeaderSize + card::Flash::kSize + kMapSize;

std::uint32_t Load32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return byteorder::Load32Le(bytes.data() + at);
}

}  // namespace

FlashFile ReadFlashFile() {
    FlashFile flash;
    HANDLE file = CreateFileA(kFlashFilePath, GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        flash.problem = std::string(kFlashFilePath) + " cannot be opened (error " +
                        std::to_string(GetLastError()) + ")";
        return flash;
    }
    // One byte more than the layout, to see a longer file.
    std::vector<std::uint8_t> bytes(kFileSize + 1);
    DWORD total = 0;
    DWORD got = 0;
    while (total < bytes.size() &&
           ReadFile(file, bytes.data() + total, static_cast<DWORD>(bytes.size() - total), &got,
                    nullptr) &&
           got > 0) {
        total += got;
    }
    CloseHandle(file);
    if (total != kFileSize) {
        flash.problem = std::string(kFlashFilePath) + " has " + std::to_string(total) +
                        " bytes, not " + std::to_string(kFileSize);
        return flash;
    }
    for (std::size_t i = 0; i < sizeof kMagic; ++i) {
        if (bytes[i] != static_cast<std::uint8_t>(kMagic[i])) {
            flash.problem = std::string(kFlashFilePath) + " has not the flash file's magic";
            return flash;
        }
    }
    if (Load32(bytes, kVersionOffset) != kVersion ||
        Load32(bytes, kBaseOffset) != card::Flash::kBase ||
        Load32(bytes, kSizeOffset) != card::Flash::kSize) {
        flash.problem = std::string(kFlashFilePath) + " has another version or window";
        return flash;
    }
    flash.flags = Load32(bytes, kFlagsOffset);
    flash.contents.assign(bytes.begin() + kHeaderSize,
                          bytes.begin() + kHeaderSize + card::Flash::kSize);
    flash.written.resize(card::Flash::kSize);
    const std::size_t map = kHeaderSize + card::Flash::kSize;
    for (std::size_t i = 0; i < card::Flash::kSize; ++i) {
        flash.written[i] = (bytes[map + i / 8] >> (i % 8) & 1u) != 0;
    }
    return flash;
}
