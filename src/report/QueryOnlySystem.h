// The system as the report program uses it: every call goes to the real one,
// the driver's answers are written down, and no request but the discovery's
// (the 9x bind, the 2000 enumerate) and the four queries ever reaches the
// driver, whatever code above asks for it.
#pragma once

#include "report/CardExchange.h"
#include "sys/System.h"

namespace report {

class QueryOnlySystem final : public sys::System {
public:
    QueryOnlySystem(sys::System& system, CardExchange& exchange)
        : m_system(system), m_exchange(exchange) {}

    sys::Handle CreateFileA(const char* path, std::uint32_t desiredAccess, std::uint32_t shareMode,
                            std::uint32_t creationDisposition,
                            std::uint32_t flagsAndAttributes) override;
    // Anything else than a bind, an enumerate or one of the four queries
    // fails with ERROR_INVALID_FUNCTION and reaches no driver.
    bool DeviceIoControl(sys::Handle device, std::uint32_t ioControlCode, void* inBuffer,
                         std::uint32_t inBufferSize, void* outBuffer, std::uint32_t outBufferSize,
                         std::uint32_t* bytesReturned) override;
    std::uint32_t GetLastError() override;
    sys::Handle CreateMutexA(bool initialOwner, const char* name) override {
        return m_system.CreateMutexA(initialOwner, name);
    }
    sys::Handle OpenMutexA(const char* name) override { return m_system.OpenMutexA(name); }
    bool CloseHandle(sys::Handle handle) override { return m_system.CloseHandle(handle); }
    bool GetVersionExA(sys::OsVersionInfo& info) override { return m_system.GetVersionExA(info); }
    std::int32_t RegOpenKeyExA(sys::RegKey key, const char* subKey, std::uint32_t options,
                               std::uint32_t samDesired, sys::RegKey* result) override {
        return m_system.RegOpenKeyExA(key, subKey, options, samDesired, result);
    }
    std::int32_t RegEnumKeyExA(sys::RegKey key, std::uint32_t index, char* name,
                               std::uint32_t* nameLength) override {
        return m_system.RegEnumKeyExA(key, index, name, nameLength);
    }
    std::int32_t RegQueryValueExA(sys::RegKey key, const char* valueName, std::uint32_t* type,
                                  std::uint8_t* data, std::uint32_t* dataLength) override {
        return m_system.RegQueryValueExA(key, valueName, type, data, dataLength);
    }
    std::int32_t RegCloseKey(sys::RegKey key) override { return m_system.RegCloseKey(key); }
    void Sleep(std::uint32_t milliseconds) override { m_system.Sleep(milliseconds); }
    [[noreturn]] void ExitProcess(int exitCode) override;

private:
    sys::System& m_system;
    CardExchange& m_exchange;
    // The error of a request stopped here, until the next call.
    bool m_blockedLast = false;
};

}  // namespace report
