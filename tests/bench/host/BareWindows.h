// A Windows that only carries requests to the card model: no trace of its
// own and no allocation per call, so that what a measurement or an
// allocation count sees is the program's work and the card's, nothing of a
// test double's bookkeeping. Windows 2000 unless told otherwise; no
// registry; ExitProcess throws BareExit, or hands the exit code to a handler
// that ends the process itself.
#pragma once

#include <cstdint>

#include "driver/DriverContract.h"
#include "testbed/card/CardModel.h"
#include "testbed/windows/NullSystem.h"

namespace bench {

struct BareExit {
    int code;
};

class BareWindows final : public sim::NullSystem {
public:
    explicit BareWindows(card::CardModel& card) : m_card(card) {}

    void SetVersion(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor) {
        m_platformId = platformId;
        m_major = major;
        m_minor = minor;
    }
    // Instead of throwing: a handler that ends the process; it must not return.
    using ExitHandler = void (*)(int exitCode);
    void OnExitProcess(ExitHandler handler) { m_exitHandler = handler; }
    // DeviceIoControl calls so far, whatever their result.
    std::uint32_t requests() const { return m_requests; }

    sys::Handle CreateFileA(const char* path, std::uint32_t desiredAccess, std::uint32_t shareMode,
                            std::uint32_t creationDisposition,
                            std::uint32_t flagsAndAttributes) override;
    bool DeviceIoControl(sys::Handle device, std::uint32_t ioControlCode, void* inBuffer,
                         std::uint32_t inBufferSize, void* outBuffer, std::uint32_t outBufferSize,
                         std::uint32_t* bytesReturned) override;
    std::uint32_t GetLastError() override { return m_lastError; }
    // No other copy of the program runs.
    sys::Handle CreateMutexA(bool, const char*) override {
        m_lastError = 0;
        return kMutexHandle;
    }
    bool GetVersionExA(sys::OsVersionInfo& info) override;
    [[noreturn]] void ExitProcess(int exitCode) override;

private:
    bool Fail(std::uint32_t error) {
        m_lastError = error;
        return false;
    }

    static constexpr sys::Handle kMutexHandle = 0x2000;
    card::CardModel& m_card;
    std::uint32_t m_platformId = sys::kVerPlatformWin32Nt;
    std::uint32_t m_major = 5;
    std::uint32_t m_minor = 0;
    std::uint32_t m_lastError = 0;
    std::uint32_t m_requests = 0;
    ExitHandler m_exitHandler = nullptr;
    // The I/O manager's buffer of a METHOD_BUFFERED request.
    std::uint8_t m_system[driver::kLargestTransfer]{};
};

}  // namespace bench
