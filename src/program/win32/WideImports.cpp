// Windows 95 implements hardly any wide-character function: the rest are
// stubs that fail. The run-time libraries linked into the program call
// three of them (the C++ exception support's lock creates a semaphore, the
// C library's random source finds a module), and the C library's multibyte
// conversion calls IsDBCSLeadByteEx, which the Win32 reference of Windows
// 95's time does not have. Their import entries are defined here, ahead of
// the system's import libraries, so that those calls reach equivalents
// built on the ANSI functions that Windows 95 and NT 4.0 both provide, and
// the program does not import the originals.
#include <windows.h>

#include <cwchar>

namespace {

// A name as the ANSI functions take it: only when it converts to the ANSI
// code page and back unchanged, so that a name can never stand for another
// one (a best-fit or default character would).
bool NarrowName(LPCWSTR name, char (&narrow)[MAX_PATH]) {
    const int length = WideCharToMultiByte(CP_ACP, 0, name, -1, narrow, MAX_PATH, nullptr, nullptr);
    if (length == 0) {
        return false;  // too long for MAX_PATH: the conversion's own error
    }
    WCHAR back[MAX_PATH];
    const int backLength = MultiByteToWideChar(CP_ACP, 0, narrow, -1, back, MAX_PATH);
    if (backLength == 0 || std::wcscmp(back, name) != 0) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return false;
    }
    return true;
}

HANDLE WINAPI CreateSemaphoreViaAnsi(LPSECURITY_ATTRIBUTES attributes, LONG initialCount,
                                     LONG maximumCount, LPCWSTR name) {
    if (name == nullptr) {
        return CreateSemaphoreA(attributes, initialCount, maximumCount, nullptr);
    }
    char narrow[MAX_PATH];
    return NarrowName(name, narrow)
               ? CreateSemaphoreA(attributes, initialCount, maximumCount, narrow)
               : nullptr;
}

HMODULE WINAPI GetModuleHandleViaAnsi(LPCWSTR name) {
    if (name == nullptr) {
        return GetModuleHandleA(nullptr);
    }
    char narrow[MAX_PATH];
    return NarrowName(name, narrow) ? GetModuleHandleA(narrow) : nullptr;
}

HMODULE WINAPI LoadLibraryViaAnsi(LPCWSTR name) {
    char narrow[MAX_PATH];
    if (name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return NarrowName(name, narrow) ? LoadLibraryA(narrow) : nullptr;
}

// The lead-byte ranges of the code page, as GetCPInfo gives them: pairs of
// first and last byte, ended by a zero pair.
BOOL WINAPI IsLeadByteViaCodePageInfo(UINT codePage, BYTE testChar) {
    CPINFO info;
    if (!GetCPInfo(codePage, &info)) {
        return FALSE;
    }
    for (int i = 0; i + 1 < MAX_LEADBYTES && info.LeadByte[i] != 0; i += 2) {
        if (testChar >= info.LeadByte[i] && testChar <= info.LeadByte[i + 1]) {
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

// The import entries (pointers named as the import libraries name them),
// used by every caller compiled against <windows.h>.
extern "C" {
decltype(&CreateSemaphoreW) importCreateSemaphoreW asm("__imp__CreateSemaphoreW@16") =
    CreateSemaphoreViaAnsi;
decltype(&GetModuleHandleW) importGetModuleHandleW asm("__imp__GetModuleHandleW@4") =
    GetModuleHandleViaAnsi;
decltype(&LoadLibraryW) importLoadLibraryW asm("__imp__LoadLibraryW@4") = LoadLibraryViaAnsi;
decltype(&IsDBCSLeadByteEx) importIsDBCSLeadByteEx asm("__imp__IsDBCSLeadByteEx@8") =
    IsLeadByteViaCodePageInfo;
}
