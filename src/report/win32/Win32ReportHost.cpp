#include "report/win32/Win32ReportHost.h"

#include <windows.h>

#include <commdlg.h>

namespace report::win32 {
namespace {

constexpr char kFilter[] = "Card reports (*.txt)\0*.txt\0All files (*.*)\0*.*\0";
constexpr char kDefaultExtension[] = "txt";

}  // namespace

void Win32ReportHost::CloseHandle(sys::Handle handle) {
    ::CloseHandle(reinterpret_cast<HANDLE>(handle));
}

bool Win32ReportHost::ChooseSaveFile(ui::WindowHandle owner, char* path, std::size_t capacity) {
    OPENFILENAMEA box{};
    // The structure as Windows 95 and NT 4.0 know it: their GetSaveFileNameA
    // refuses the longer one of later versions.
    box.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    box.hwndOwner = reinterpret_cast<HWND>(owner);
    box.lpstrFilter = kFilter;
    box.nFilterIndex = 1;
    box.lpstrFile = path;
    box.nMaxFile = static_cast<DWORD>(capacity);
    box.lpstrDefExt = kDefaultExtension;
    box.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    return ::GetSaveFileNameA(&box) != FALSE;
}

bool Win32ReportHost::WriteWholeFile(const char* path, const char* bytes, std::size_t size) {
    const HANDLE file = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok =
        ::WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) != FALSE &&
        written == size;
    return ::CloseHandle(file) != FALSE && ok;
}

}  // namespace report::win32
