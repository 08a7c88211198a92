// The program's replacements for four imports (src/program/win32/WideImports.cpp)
// against the system's own functions: linked into this program, the calls
// below reach the replacements, and the originals are fetched by name.
// Prints "ok   name" or "FAIL name" per check, the findings below it.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

int g_failed = 0;

void Report(const char* name, const std::string& findings) {
    if (findings.empty()) {
        std::printf("ok   %s\n", name);
        return;
    }
    std::printf("FAIL %s\n%s", name, findings.c_str());
    ++g_failed;
}

template <typename Function>
Function Original(const char* name) {
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name)));
}

std::string Narrow(const wchar_t* text) {
    if (text == nullptr) {
        return "(null)";
    }
    std::string narrow;
    for (; *text != 0; ++text) {
        narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
    }
    return narrow;
}

// The result and the last error of one call.
struct Outcome {
    void* result;
    DWORD error;
};

template <typename Call>
Outcome Observe(Call call) {
    SetLastError(0);
    void* result = reinterpret_cast<void*>(call());
    return {result, result == nullptr ? GetLastError() : 0};
}

std::string Compare(const char* what, const wchar_t* name, Outcome got, Outcome want) {
    if (got.result == want.result && got.error == want.error) {
        return {};
    }
    char line[256];
    std::snprintf(line, sizeof line, "       %s(%s): %p error %lu, the system's: %p error %lu\n",
                  what, Narrow(name).c_str(), got.result, got.error, want.result, want.error);
    return line;
}

// Code pages with and without lead bytes, the ones the system maps to its
// own (CP_ACP, CP_OEMCP), and one that does not exist.
constexpr UINT kCodePages[] = {CP_ACP, CP_OEMCP, 437, 850, 1252, 932, 936, 949, 950, 1361, 12345};

void CheckLeadBytes() {
    using IsLeadByte = BOOL(WINAPI*)(UINT, BYTE);
    const IsLeadByte original = Original<IsLeadByte>("IsDBCSLeadByteEx");
    std::string findings;
    int leadBytes = 0;
    for (UINT codePage : kCodePages) {
        for (int byte = 0; byte <= 0xFF; ++byte) {
            const bool got = IsDBCSLeadByteEx(codePage, static_cast<BYTE>(byte)) != FALSE;
            const bool want = original(codePage, static_cast<BYTE>(byte)) != FALSE;
            leadBytes += want ? 1 : 0;
            if (got != want) {
                char line[96];
                std::snprintf(line, sizeof line,
                              "       code page %u, byte 0x%02X: %d, the system's %d\n", codePage,
                              byte, got, want);
                findings += line;
            }
        }
    }
    // A system without the double-byte code pages would prove nothing here.
    if (leadBytes == 0) {
        findings += "       the system knows no lead byte in any of these code pages\n";
    }
    Report("IsDBCSLeadByteEx: every byte of 11 code pages as the system's", findings);
}

// A name that the ANSI code page cannot hold (a snowman), and one longer
// than any path.
const std::wstring kUnconvertible = L"\u2603.dll";
const std::wstring kTooLong = std::wstring(MAX_PATH + 10, L'a') + L".dll";

void CheckModuleHandles() {
    using GetModule = HMODULE(WINAPI*)(LPCWSTR);
    const GetModule original = Original<GetModule>("GetModuleHandleW");
    std::string findings;
    for (const wchar_t* name : {static_cast<const wchar_t*>(nullptr), L"kernel32.dll", L"KERNEL32",
                                L"user32.dll", L"no-such-module.dll"}) {
        findings +=
            Compare("GetModuleHandleW", name, Observe([&] { return GetModuleHandleW(name); }),
                    Observe([&] { return original(name); }));
    }
    Report("GetModuleHandleW: loaded, missing and no module as the system's", findings);
}

void CheckLoadLibrary() {
    using Load = HMODULE(WINAPI*)(LPCWSTR);
    const Load original = Original<Load>("LoadLibraryW");
    std::string findings;
    for (const wchar_t* name : {L"advapi32.dll", L"kernel32", L"no-such-library.dll"}) {
        findings += Compare("LoadLibraryW", name, Observe([&] { return LoadLibraryW(name); }),
                            Observe([&] { return original(name); }));
    }
    Report("LoadLibraryW: present and missing libraries as the system's", findings);
}

// Where the ANSI functions cannot take the name, the replacement must fail
// rather than use another name.
void CheckUnusableNames() {
    std::string findings;
    const auto expect = [&](const char* what, const std::wstring& name, Outcome got, DWORD error) {
        if (got.result != nullptr || got.error != error) {
            char line[160];
            std::snprintf(line, sizeof line, "       %s(%s): %p error %lu, not NULL error %lu\n",
                          what, Narrow(name.c_str()).substr(0, 20).c_str(), got.result, got.error,
                          error);
            findings += line;
        }
    };
    for (const auto& [name, error] :
         {std::pair{kUnconvertible, DWORD{ERROR_NO_UNICODE_TRANSLATION}},
          std::pair{kTooLong, DWORD{ERROR_INSUFFICIENT_BUFFER}}}) {
        expect("GetModuleHandleW", name, Observe([&] { return GetModuleHandleW(name.c_str()); }),
               error);
        expect("LoadLibraryW", name, Observe([&] { return LoadLibraryW(name.c_str()); }), error);
        expect("CreateSemaphoreW", name,
               Observe([&] { return CreateSemaphoreW(nullptr, 0, 1, name.c_str()); }), error);
    }
    Report("unconvertible and too long names: NULL with the error, no other name used", findings);
}

void CheckSemaphores() {
    std::string findings;
    HANDLE unnamed = CreateSemaphoreW(nullptr, 1, 2, nullptr);
    if (unnamed == nullptr) {
        findings += "       an unnamed semaphore was not created\n";
    } else {
        LONG previous = -1;
        if (WaitForSingleObject(unnamed, 0) != WAIT_OBJECT_0 ||
            WaitForSingleObject(unnamed, 0) != WAIT_TIMEOUT ||
            !ReleaseSemaphore(unnamed, 2, &previous) || previous != 0 ||
            ReleaseSemaphore(unnamed, 1, nullptr)) {
            findings += "       the unnamed semaphore does not count from 1 up to 2\n";
        }
        CloseHandle(unnamed);
    }
    HANDLE named = CreateSemaphoreW(nullptr, 0, 1, L"platform-check-semaphore");
    if (named == nullptr) {
        findings += "       a named semaphore was not created\n";
    } else {
        HANDLE again = CreateSemaphoreA(nullptr, 0, 1, "platform-check-semaphore");
        if (again == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) {
            findings += "       the named semaphore is not found under its name\n";
        }
        if (again != nullptr) {
            CloseHandle(again);
        }
        CloseHandle(named);
    }
    Report("CreateSemaphoreW: unnamed counts, named found by its ANSI name", findings);
}

}  // namespace

int main() {
    CheckLeadBytes();
    CheckModuleHandles();
    CheckLoadLibrary();
    CheckUnusableNames();
    CheckSemaphores();
    return g_failed == 0 ? 0 : 1;
}
