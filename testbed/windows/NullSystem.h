// Test double (not part of the program): the system seam with nothing
// behind it, for the doubles that model only a part of Windows. Each
// derives from it and overrides what it needs; the defaults:
//   - CreateFileA: nothing can be opened (kInvalidHandleValue);
//   - DeviceIoControl: no driver answers (false, nothing written);
//   - GetLastError: 0;
//   - CreateMutexA: no other copy of the program holds the name: a handle
//     (kNullMutexHandle) and no error; OpenMutexA: no such name (0), and
//     CloseHandle succeeds;
//   - GetVersionExA: fails and leaves the record as it was given;
//   - the registry is empty: opening a key answers ERROR_FILE_NOT_FOUND,
//     enumerating ERROR_NO_MORE_ITEMS, reading a value ERROR_FILE_NOT_FOUND,
//     and closing, since no key was ever opened, ERROR_INVALID_HANDLE;
//   - Sleep: returns at once;
//   - ExitProcess: aborts, so that a test that did not expect the end of
//     the process stops there.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "sys/System.h"

namespace sim {

class NullSystem : public sys::System {
public:
    sys::Handle CreateFileA(const char*, std::uint32_t, std::uint32_t, std::uint32_t,
                            std::uint32_t) override {
        return sys::kInvalidHandleValue;
    }
    bool DeviceIoControl(sys::Handle, std::uint32_t, void*, std::uint32_t, void*, std::uint32_t,
                         std::uint32_t*) override {
        return false;
    }
    std::uint32_t GetLastError() override { return sys::kErrorSuccess; }
    static constexpr sys::Handle kNullMutexHandle = 0x4D00;
    sys::Handle CreateMutexA(bool, const char*) override { return kNullMutexHandle; }
    sys::Handle OpenMutexA(const char*) override { return 0; }
    bool CloseHandle(sys::Handle) override { return true; }
    bool GetVersionExA(sys::OsVersionInfo&) override { return false; }
    std::int32_t RegOpenKeyExA(sys::RegKey, const char*, std::uint32_t, std::uint32_t,
                               sys::RegKey*) override {
        return static_cast<std::int32_t>(sys::kErrorFileNotFound);
    }
    std::int32_t RegEnumKeyExA(sys::RegKey, std::uint32_t, char*, std::uint32_t*) override {
        return static_cast<std::int32_t>(sys::kErrorNoMoreItems);
    }
    std::int32_t RegQueryValueExA(sys::RegKey, const char*, std::uint32_t*, std::uint8_t*,
                                  std::uint32_t*) override {
        return static_cast<std::int32_t>(sys::kErrorFileNotFound);
    }
    std::int32_t RegCloseKey(sys::RegKey) override {
        return static_cast<std::int32_t>(sys::kErrorInvalidHandle);
    }
    void Sleep(std::uint32_t) override {}
    [[noreturn]] void ExitProcess(int) override { std::abort(); }

protected:
    ~NullSystem() = default;
};

}  // namespace sim
