// The system seam: the Win32 calls the program makes for device access,
// system information, the registry and ending the process. The real backend
// calls Win32; the simulated Windows of the native tests models them.
#pragma once

#include <cstdint>

#include "sys/OsVersionInfo.h"
#include "sys/Win32Values.h"

namespace sys {

class System {
public:
    // CreateFileA without security attributes or template file.
    // Returns the handle or kInvalidHandleValue.
    virtual Handle CreateFileA(const char* path, std::uint32_t desiredAccess,
                               std::uint32_t shareMode, std::uint32_t creationDisposition,
                               std::uint32_t flagsAndAttributes) = 0;

    // DeviceIoControl without an OVERLAPPED structure. Returns the success
    // flag; *bytesReturned is written on success only, as on Windows.
    virtual bool DeviceIoControl(Handle device, std::uint32_t ioControlCode, void* inBuffer,
                                 std::uint32_t inBufferSize, void* outBuffer,
                                 std::uint32_t outBufferSize, std::uint32_t* bytesReturned) = 0;

    virtual std::uint32_t GetLastError() = 0;

    // CreateMutexA without security attributes. Returns the handle, or 0 when
    // the call fails. On success GetLastError answers kErrorAlreadyExists
    // when a mutex of that name existed already (the handle is then to it).
    virtual Handle CreateMutexA(bool initialOwner, const char* name) = 0;
    // OpenMutexA for SYNCHRONIZE, the handle not inherited: the handle to the
    // mutex of that name, or 0 when there is none (ERROR_FILE_NOT_FOUND) or
    // it may not be opened. Unlike CreateMutexA it never makes the name.
    virtual Handle OpenMutexA(const char* name) = 0;
    // Closes a handle that CreateMutexA or OpenMutexA gave; the name goes
    // with the last handle to it.
    virtual bool CloseHandle(Handle handle) = 0;

    // Fills the record whose size field the caller has set.
    virtual bool GetVersionExA(OsVersionInfo& info) = 0;

    // Registry calls; each answers a Win32 status, 0 on success.
    virtual std::int32_t RegOpenKeyExA(RegKey key, const char* subKey, std::uint32_t options,
                                       std::uint32_t samDesired, RegKey* result) = 0;
    // RegEnumKeyExA without class or time: *nameLength is the capacity in
    // characters on entry, the name's length without its zero on success.
    virtual std::int32_t RegEnumKeyExA(RegKey key, std::uint32_t index, char* name,
                                       std::uint32_t* nameLength) = 0;
    virtual std::int32_t RegQueryValueExA(RegKey key, const char* valueName, std::uint32_t* type,
                                          std::uint8_t* data, std::uint32_t* dataLength) = 0;
    virtual std::int32_t RegCloseKey(RegKey key) = 0;

    // Suspends the thread for the time given.
    virtual void Sleep(std::uint32_t milliseconds) = 0;

    // Ends the process at once with the exit code (the run time's exit).
    [[noreturn]] virtual void ExitProcess(int exitCode) = 0;

protected:
    ~System() = default;
};

}  // namespace sys
