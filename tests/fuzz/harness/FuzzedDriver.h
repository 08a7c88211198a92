// The system seam for the fuzz targets: one card driver that is always
// there and answers every request as the target says, on a chosen Windows
// with an empty registry.
// The driver reads each input buffer whole and hands the target each output
// buffer whole, so that a size the program states wrongly shows up as a
// read or write past the buffer. ExitProcess throws Exited.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "testbed/windows/NullSystem.h"

namespace fuzz {

struct Exited {
    int code;
};

struct Request {
    std::uint32_t code;  // the I/O control code
    std::span<std::uint8_t> out;
};

// What the driver does with one request: writes into request.out as it
// likes, and answers the success flag and, on success, the byte count.
using AnswerFunction = std::function<bool(const Request& request, std::uint32_t& returned)>;

class FuzzedDriver final : public sim::NullSystem {
public:
    FuzzedDriver(std::uint32_t platformId, std::uint32_t majorVersion, AnswerFunction answer)
        : m_platformId(platformId), m_majorVersion(majorVersion), m_answer(std::move(answer)) {}

    // Every path opened, in order.
    const std::vector<std::string>& openedPaths() const { return m_openedPaths; }
    std::size_t requests() const { return m_requests; }

    sys::Handle CreateFileA(const char* path, std::uint32_t desiredAccess, std::uint32_t shareMode,
                            std::uint32_t creationDisposition,
                            std::uint32_t flagsAndAttributes) override;
    bool DeviceIoControl(sys::Handle device, std::uint32_t ioControlCode, void* inBuffer,
                         std::uint32_t inBufferSize, void* outBuffer, std::uint32_t outBufferSize,
                         std::uint32_t* bytesReturned) override;
    bool GetVersionExA(sys::OsVersionInfo& info) override;
    [[noreturn]] void ExitProcess(int exitCode) override { throw Exited{exitCode}; }

private:
    std::uint32_t m_platformId;
    std::uint32_t m_majorVersion;
    AnswerFunction m_answer;
    std::vector<std::string> m_openedPaths;
    std::size_t m_requests = 0;
    // Copies of the last buffers handed over, each larger than any transfer
    // the program makes (9124 bytes).
    std::array<std::uint8_t, 16384> m_in{};
    std::array<std::uint8_t, 16384> m_out{};
};

}  // namespace fuzz
