#include "FlashFile.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {}  // namespace

FlashFile ReadFlashFile() {
    // Every sharing mode: the driver may rename a new save over the file.
    HANDLE file = CreateFileA(kFlashFilePath, GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    FlashFile flash;
    if (file == INVALID_HANDLE_VALUE) {
        flash.problem = std::string(kFlashFilePath) + " cannot be opened (error " +
                        std::to_string(GetLastError()) + ")";
        return flash;
    }
    // One byte more than the layout, to see a longer file.
    std::vector<std::uint8_t> bytes(vcard::FlashFileSize() + 1);
    DWORD total = 0;
    DWORD got = 0;
    while (total < bytes.size() &&
           ReadFile(file, bytes.data() + total, static_cast<DWORD>(bytes.size() - total), &got,
                    nullptr) &&
           got > 0) {
        total += got;
    }
    LARGE_INTEGER size = {};
    const bool sized = GetFileSizeEx(file, &size) != 0;
    CloseHandle(file);
    flash = vcard::ParseFlashFile(bytes.data(), total, sized ? size.QuadPart : total);
    if (!flash.problem.empty()) {
        flash.problem = std::string(kFlashFilePath) + ": " + flash.problem;
    }
    return flash;
}
