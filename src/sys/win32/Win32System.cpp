#include "sys/win32/Win32System.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace sys::win32 {

namespace {

// The portable handle values are integers; the two that Win32 writes as
// cast pointers are mapped by name rather than by their bit patterns.
HANDLE ToHandle(Handle handle) {
    return handle == kInvalidHandleValue ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(handle);
}

Handle FromHandle(HANDLE handle) {
    return handle == INVALID_HANDLE_VALUE ? kInvalidHandleValue : reinterpret_cast<Handle>(handle);
}

HKEY ToKey(RegKey key) {
    return key == kHkeyLocalMachine ? HKEY_LOCAL_MACHINE : reinterpret_cast<HKEY>(key);
}

// Copies a count the caller may have left out to and from a DWORD.
class DwordCell {
public:
    explicit DwordCell(std::uint32_t* cell) : m_cell(cell), m_value(cell != nullptr ? *cell : 0) {}
    ~DwordCell() {
        if (m_cell != nullptr) {
            *m_cell = m_value;
        }
    }
    DwordCell(const DwordCell&) = delete;
    DwordCell& operator=(const DwordCell&) = delete;
    DWORD* get() { return m_cell != nullptr ? &m_value : nullptr; }

private:
    std::uint32_t* m_cell;
    DWORD m_value;
};

}  // namespace

Handle Win32System::CreateFileA(const char* path, std::uint32_t desiredAccess,
                                std::uint32_t shareMode, std::uint32_t creationDisposition,
                                std::uint32_t flagsAndAttributes) {
    return FromHandle(::CreateFileA(path, desiredAccess, shareMode, nullptr, creationDisposition,
                                    flagsAndAttributes, nullptr));
}

bool Win32System::DeviceIoControl(Handle device, std::uint32_t ioControlCode, void* inBuffer,
                                  std::uint32_t inBufferSize, void* outBuffer,
                                  std::uint32_t outBufferSize, std::uint32_t* bytesReturned) {
    // Without an OVERLAPPED structure the count must be given; the caller's
    // count is left exactly as Windows leaves it.
    DWORD returned = bytesReturned != nullptr ? *bytesReturned : 0;
    const BOOL ok = ::DeviceIoControl(ToHandle(device), ioControlCode, inBuffer, inBufferSize,
                                      outBuffer, outBufferSize, &returned, nullptr);
    if (bytesReturned != nullptr) {
        *bytesReturned = returned;
    }
    return ok != FALSE;
}

std::uint32_t Win32System::GetLastError() {
    return ::GetLastError();
}

Handle Win32System::CreateMutexA(bool initialOwner, const char* name) {
    return reinterpret_cast<Handle>(::CreateMutexA(nullptr, initialOwner ? TRUE : FALSE, name));
}

Handle Win32System::OpenMutexA(const char* name) {
    return reinterpret_cast<Handle>(::OpenMutexA(SYNCHRONIZE, FALSE, name));
}

bool Win32System::CloseHandle(Handle handle) {
    return ::CloseHandle(reinterpret_cast<HANDLE>(handle)) != FALSE;
}

bool Win32System::GetVersionExA(OsVersionInfo& info) {
    OSVERSIONINFOA version{};
    // A larger size would have Windows write the extended record past ours.
    if (info.dwOSVersionInfoSize > sizeof version) {
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return false;
    }
    version.dwOSVersionInfoSize = info.dwOSVersionInfoSize;
    if (!::GetVersionExA(&version)) {
        return false;
    }
    info.dwMajorVersion = version.dwMajorVersion;
    info.dwMinorVersion = version.dwMinorVersion;
    info.dwBuildNumber = version.dwBuildNumber;
    info.dwPlatformId = version.dwPlatformId;
    std::memcpy(info.szCSDVersion, version.szCSDVersion, sizeof info.szCSDVersion);
    return true;
}

std::int32_t Win32System::RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options,
                                        std::uint32_t samDesired, RegKey* result) {
    HKEY opened = nullptr;
    const LONG status = ::RegOpenKeyExA(ToKey(key), subKey, options, samDesired, &opened);
    if (result != nullptr && status == ERROR_SUCCESS) {
        *result = reinterpret_cast<RegKey>(opened);
    }
    return status;
}

std::int32_t Win32System::RegEnumKeyExA(RegKey key, std::uint32_t index, char* name,
                                        std::uint32_t* nameLength) {
    DwordCell length(nameLength);
    return ::RegEnumKeyExA(ToKey(key), index, name, length.get(), nullptr, nullptr, nullptr,
                           nullptr);
}

std::int32_t Win32System::RegQueryValueExA(RegKey key, const char* valueName, std::uint32_t* type,
                                           std::uint8_t* data, std::uint32_t* dataLength) {
    DwordCell valueType(type);
    DwordCell length(dataLength);
    return ::RegQueryValueExA(ToKey(key), valueName, nullptr, valueType.get(), data, length.get());
}

std::int32_t Win32System::RegCloseKey(RegKey key) {
    return ::RegCloseKey(ToKey(key));
}

void Win32System::Sleep(std::uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

void Win32System::ExitProcess(int exitCode) {
    // The run time's exit, as the program always ended: its own clean-up
    // runs, open handles are left to the system.
    std::exit(exitCode);
}

}  // namespace sys::win32
