// One call the program made to the simulated Windows, with its arguments
// and what it answered, for tests to assert.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sys/Win32Values.h"

namespace sim {

enum class Api : std::uint8_t {
    CreateFileA,
    DeviceIoControl,
    GetLastError,
    CreateMutexA,
    OpenMutexA,
    CloseHandle,
    GetVersionExA,
    RegOpenKeyExA,
    RegEnumKeyExA,
    RegQueryValueExA,
    RegCloseKey,
    Sleep,
    ExitProcess,
};

const char* ApiName(Api api);

struct Call {
    explicit Call(Api which) : api(which) {}

    Api api;
    // The handle or key the call was given (RegOpenKeyExA: the parent key).
    sys::Handle handle = 0;
    // CreateFileA: the path; CreateMutexA, OpenMutexA: the object's name; RegOpenKeyExA:
    // the subkey; RegQueryValueExA: the value name; RegEnumKeyExA: the name
    // it answered.
    std::string name;
    // CreateFileA: the desired access; RegOpenKeyExA: the access mask asked.
    std::uint32_t access = 0;
    std::uint32_t shareMode = 0;    // CreateFileA
    std::uint32_t disposition = 0;  // CreateFileA
    // CreateFileA: flags and attributes; CreateMutexA: 1 for initial owner.
    std::uint32_t flags = 0;
    // DeviceIoControl: the I/O control code; RegEnumKeyExA: the index;
    // GetVersionExA: the record's size field; Sleep: the milliseconds;
    // ExitProcess: the exit code.
    std::uint32_t code = 0;
    // DeviceIoControl: the input and output byte counts. Registry calls:
    // the capacity on entry and the length on return.
    std::uint32_t inSize = 0;
    std::uint32_t outSize = 0;
    // DeviceIoControl: the input bytes as the caller handed them over, and
    // whether input and output were the same buffer.
    std::vector<std::uint8_t> input;
    bool sameBuffer = false;
    bool ok = false;
    // A failure's last error or registry status; GetLastError: its answer;
    // CreateMutexA: the last error it left, also on success.
    std::uint32_t error = 0;
    std::uint32_t returned = 0;  // DeviceIoControl: the byte count on success
    // CreateFileA, CreateMutexA, RegOpenKeyExA: the handle answered.
    sys::Handle result = 0;
    // The simulated clock when the call returned, in milliseconds.
    std::uint64_t clockMs = 0;
};

// One line, e.g. `DeviceIoControl(0x100, 0x80000024, in=256, out=256) ok returned=84`.
std::string Describe(const Call& call);

}  // namespace sim
