#include "report/QueryOnlySystem.h"

#include <cstdlib>
#include <cstring>

#include "common/ByteOrder.h"

namespace report {
namespace {

int QueryIndex(std::uint32_t oid) {
    for (std::size_t i = 0; i < kQueryCount; ++i) {
        if (kQueryOids[i] == oid) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

sys::Handle QueryOnlySystem::CreateFileA(const char* path, std::uint32_t desiredAccess,
                                         std::uint32_t shareMode, std::uint32_t creationDisposition,
                                         std::uint32_t flagsAndAttributes) {
    m_blockedLast = false;
    const sys::Handle handle = m_system.CreateFileA(path, desiredAccess, shareMode,
                                                    creationDisposition, flagsAndAttributes);
    if (m_exchange.openCount < CardExchange::kMaxOpens) {
        DeviceOpen& open = m_exchange.opens[m_exchange.openCount++];
        open.path = path;
        open.handle = handle;
        open.error = m_system.GetLastError();
    }
    return handle;
}

bool QueryOnlySystem::DeviceIoControl(sys::Handle device, std::uint32_t ioControlCode,
                                      void* inBuffer, std::uint32_t inBufferSize, void* outBuffer,
                                      std::uint32_t outBufferSize, std::uint32_t* bytesReturned) {
    m_blockedLast = false;
    auto* block = static_cast<std::uint8_t*>(inBuffer);
    const bool hasHeader = inBufferSize >= driver::kHeaderSize;
    const std::uint32_t oid = hasHeader ? byteorder::Load32Le(block + driver::kOidOffset) : 0;
    const int query = ioControlCode == driver::IOCTL_QUERY_OID && hasHeader ? QueryIndex(oid) : -1;
    const bool allowed = ioControlCode == driver::IOCTL_BIND_ADAPTER ||
                         ioControlCode == driver::IOCTL_ENUM_ADAPTERS || query >= 0;
    if (!allowed) {
        ++m_exchange.blocked;
        m_blockedLast = true;
        return false;
    }

    BindPass* pass = nullptr;
    if (ioControlCode == driver::IOCTL_BIND_ADAPTER &&
        m_exchange.bindPassCount < CardExchange::kMaxBindPasses) {
        pass = &m_exchange.bindPasses[m_exchange.bindPassCount++];
        // The name as the request carries it, before the driver answers.
        if (inBufferSize >= driver::kHeaderSize + driver::kBindLength) {
            std::memcpy(pass->key, block + driver::kHeaderSize, driver::kBindLength);
            pass->key[driver::kBindLength] = '\0';
        }
    }

    std::uint32_t returned = 0;
    const bool ok = m_system.DeviceIoControl(device, ioControlCode, inBuffer, inBufferSize,
                                             outBuffer, outBufferSize, &returned);
    if (bytesReturned != nullptr) {
        *bytesReturned = returned;
    }
    const DriverAnswer answer{ok, ok ? returned : 0, ok ? 0 : m_system.GetLastError()};

    if (pass != nullptr) {
        pass->answer = answer;
    } else if (ioControlCode == driver::IOCTL_ENUM_ADAPTERS) {
        m_exchange.enumerateSent = true;
        m_exchange.enumerate = answer;
    } else if (query >= 0) {
        QueryRecord& record = m_exchange.queries[query];
        record.sent = true;
        record.answer = answer;
        const auto* data = static_cast<const std::uint8_t*>(outBuffer) + driver::kHeaderSize;
        if (outBufferSize >= driver::kHeaderSize + QueryRecord::kAnswerBytes) {
            std::memcpy(record.bytes, data, QueryRecord::kAnswerBytes);
        }
    }
    return ok;
}

void QueryOnlySystem::ExitProcess(int exitCode) {
    m_system.ExitProcess(exitCode);
    std::abort();  // the seam's exit never returns
}

std::uint32_t QueryOnlySystem::GetLastError() {
    return m_blockedLast ? sys::kErrorInvalidFunction : m_system.GetLastError();
}

}  // namespace report
