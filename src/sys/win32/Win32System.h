// The system seam on the real Win32 API.
#pragma once

#include "sys/System.h"

namespace sys::win32 {

class Win32System final : public System {
public:
    Handle CreateFileA(const char* path, std::uint32_t desiredAccess, std::uint32_t shareMode,
                       std::uint32_t creationDisposition,
                       std::uint32_t flagsAndAttributes) override;
    bool DeviceIoControl(Handle device, std::uint32_t ioControlCode, void* inBuffer,
                         std::uint32_t inBufferSize, void* outBuffer, std::uint32_t outBufferSize,
                         std::uint32_t* bytesReturned) override;
    std::uint32_t GetLastError() override;
    Handle CreateMutexA(bool initialOwner, const char* name) override;
    Handle OpenMutexA(const char* name) override;
    bool CloseHandle(Handle handle) override;
    bool GetVersionExA(OsVersionInfo& info) override;
    std::int32_t RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options,
                               std::uint32_t samDesired, RegKey* result) override;
    std::int32_t RegEnumKeyExA(RegKey key, std::uint32_t index, char* name,
                               std::uint32_t* nameLength) override;
    std::int32_t RegQueryValueExA(RegKey key, const char* valueName, std::uint32_t* type,
                                  std::uint8_t* data, std::uint32_t* dataLength) override;
    std::int32_t RegCloseKey(RegKey key) override;
    void Sleep(std::uint32_t milliseconds) override;
    [[noreturn]] void ExitProcess(int exitCode) override;
};

}  // namespace sys::win32
