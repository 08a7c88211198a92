#include "harness/FuzzedDriver.h"

#include <cstring>

#include "harness/Check.h"

namespace fuzz {
namespace {

constexpr sys::Handle kDevice = 0x44;

}  // namespace

sys::Handle FuzzedDriver::CreateFileA(const char* path, std::uint32_t, std::uint32_t, std::uint32_t,
                                      std::uint32_t) {
    m_openedPaths.emplace_back(path);
    return kDevice;
}

bool FuzzedDriver::DeviceIoControl(sys::Handle, std::uint32_t ioControlCode, void* inBuffer,
                                   std::uint32_t inBufferSize, void* outBuffer,
                                   std::uint32_t outBufferSize, std::uint32_t* bytesReturned) {
    ++m_requests;
    FUZZ_CHECK(inBufferSize <= m_in.size() && outBufferSize <= m_out.size());
    // METHOD_BUFFERED: the system copies the whole input in, and the driver
    // may write every byte of the output; both must be there. (Copies, not
    // loops: the sanitizers check a copy's whole range at once.)
    std::memcpy(m_in.data(), inBuffer, inBufferSize);
    std::memcpy(m_out.data(), outBuffer, outBufferSize);
    std::uint32_t returned = 0;
    const Request request{ioControlCode, std::span<std::uint8_t>(
                                             static_cast<std::uint8_t*>(outBuffer), outBufferSize)};
    if (!m_answer(request, returned)) {
        return false;
    }
    *bytesReturned = returned;
    return true;
}

bool FuzzedDriver::GetVersionExA(sys::OsVersionInfo& info) {
    FUZZ_CHECK(info.dwOSVersionInfoSize == sys::kOsVersionInfoSize);
    info.dwMajorVersion = m_majorVersion;
    info.dwMinorVersion = 0;
    info.dwBuildNumber = 0;
    info.dwPlatformId = m_platformId;
    info.szCSDVersion[0] = '\0';
    return true;
}

}  // namespace fuzz
