#include "bench/host/BareWindows.h"

#include <cstdlib>
#include <cstring>

namespace bench {
namespace {

constexpr char kDevicePrefix[] = "\\\\.\\";
constexpr char kNtName[] = "prt11nt";
constexpr char kW2kControlName[] = "prt11w2k";
constexpr sys::Handle kFirstHandle = 0x100;
constexpr sys::Handle kHandleStep = 4;
constexpr card::Device kNtDevices[] = {card::Device::Nt, card::Device::W2kControl,
                                       card::Device::W2kAdapter};

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Windows compares device names without regard to case.
bool SameName(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (Lower(*a) != Lower(*b)) {
            return false;
        }
    }
    return *a == *b;
}

sys::Handle HandleOf(card::Device device) {
    return kFirstHandle + kHandleStep * static_cast<sys::Handle>(device);
}

}  // namespace

sys::Handle BareWindows::CreateFileA(const char* path, std::uint32_t, std::uint32_t, std::uint32_t,
                                     std::uint32_t) {
    constexpr std::size_t kPrefixLength = sizeof kDevicePrefix - 1;
    // The 9x family's VxD cannot be reached here: only the NT devices.
    if (path == nullptr || m_platformId != sys::kVerPlatformWin32Nt ||
        std::strncmp(path, kDevicePrefix, kPrefixLength) != 0) {
        Fail(sys::kErrorFileNotFound);
        return sys::kInvalidHandleValue;
    }
    const char* name = path + kPrefixLength;
    const struct {
        const char* name;
        card::Device device;
    } devices[] = {
        {kNtName, card::Device::Nt},
        {kW2kControlName, card::Device::W2kControl},
        {m_card.settings().adapterDevice, card::Device::W2kAdapter},
    };
    for (const auto& candidate : devices) {
        if (SameName(name, candidate.name) && m_card.DevicePresent(candidate.device)) {
            m_lastError = 0;
            return HandleOf(candidate.device);
        }
    }
    Fail(sys::kErrorFileNotFound);
    return sys::kInvalidHandleValue;
}

bool BareWindows::DeviceIoControl(sys::Handle device, std::uint32_t ioControlCode, void* inBuffer,
                                  std::uint32_t inBufferSize, void* outBuffer,
                                  std::uint32_t outBufferSize, std::uint32_t* bytesReturned) {
    ++m_requests;
    card::Device which{};
    bool found = false;
    for (card::Device candidate : kNtDevices) {
        if (device == HandleOf(candidate)) {
            which = candidate;
            found = true;
        }
    }
    if (!found) {
        return Fail(sys::kErrorInvalidHandle);
    }
    const std::uint32_t capacity = inBufferSize > outBufferSize ? inBufferSize : outBufferSize;
    if (capacity > sizeof m_system || (inBuffer == nullptr && inBufferSize > 0) ||
        (outBuffer == nullptr && outBufferSize > 0) || bytesReturned == nullptr) {
        return Fail(sys::kErrorInvalidParameter);
    }
    // As the I/O manager hands a buffered request over: the input, then zeros.
    if (inBufferSize > 0) {
        std::memcpy(m_system, inBuffer, inBufferSize);
    }
    std::memset(m_system + inBufferSize, 0, capacity - inBufferSize);
    const card::Reply reply =
        m_card.Request(which, ioControlCode, m_system, inBufferSize, outBufferSize, capacity);
    if (!reply.ok) {
        return Fail(reply.error);
    }
    if (reply.returned > outBufferSize) {
        return Fail(sys::kErrorInvalidParameter);
    }
    if (reply.returned > 0) {
        std::memcpy(outBuffer, m_system, reply.returned);
    }
    *bytesReturned = reply.returned;
    return true;
}

bool BareWindows::GetVersionExA(sys::OsVersionInfo& info) {
    if (info.dwOSVersionInfoSize != sys::kOsVersionInfoSize) {
        return Fail(sys::kErrorInvalidParameter);
    }
    info.dwMajorVersion = m_major;
    info.dwMinorVersion = m_minor;
    info.dwBuildNumber = 0;
    info.dwPlatformId = m_platformId;
    info.szCSDVersion[0] = '\0';
    return true;
}

void BareWindows::ExitProcess(int exitCode) {
    if (m_exitHandler != nullptr) {
        m_exitHandler(exitCode);
        std::abort();
    }
    throw BareExit{exitCode};
}

}  // namespace bench
