#include "driver/DriverChannel.h"

#include <cstring>

#include "common/FixedText.h"
#include "driver/DriverContract.h"
#include "ui/MessageBox.h"

namespace driver {
namespace {

// The bytes of the data area that every query clears first.
constexpr std::size_t kQueryClearedBytes = 100;

// "SetOIDData ERROR:%d": the error as a signed number. Room for any.
void ShowSetError(ui::Toolkit& toolkit, std::uint32_t error) {
    text::FixedText<39> text("SetOIDData ERROR:");
    text.AppendDecimal(static_cast<std::int32_t>(error));
    ui::AfxMessageBox(toolkit, text.c_str(), ui::mb::Ok, 0);
}

// A declared length whose transfer would not fit the block is never sent.
bool FitsBlock(std::uint32_t length) {
    return length <= RequestBlock::kStorageSize - kTransferOverhead;
}

}  // namespace

bool DriverChannel::SetOIDData(std::uint32_t oid, std::uint32_t length) {
    m_request.SetOid(oid);
    m_request.SetLength(length);
    if (!FitsBlock(length)) {
        ShowSetError(m_toolkit, sys::kErrorInvalidParameter);
        return false;
    }
    const std::uint32_t size = TransferSize(length);
    std::uint32_t returned = 0;
    const bool accepted = m_system.DeviceIoControl(m_hDevice, IOCTL_SET_OID, m_request.bytes(),
                                                   size, m_request.bytes(), size, &returned);
    // The error is the request's: taken before anything else can set one.
    const std::uint32_t error = accepted ? 0 : m_system.GetLastError();
    Done();
    if (accepted) {
        return true;
    }
    ShowSetError(m_toolkit, error);
    return false;
}

bool DriverChannel::QueryOIDData(std::uint32_t oid, std::uint32_t length) {
    m_request.SetOid(oid);
    m_request.SetLength(length);
    std::memset(m_request.data(), 0, kQueryClearedBytes);
    if (!FitsBlock(length)) {
        return false;
    }
    const std::uint32_t size = TransferSize(length);
    std::uint32_t returned = 0;
    const bool answered = m_system.DeviceIoControl(m_hDevice, IOCTL_QUERY_OID, m_request.bytes(),
                                                   size, m_request.bytes(), size, &returned);
    Done();
    return answered && returned != kQueryRefused;
}

void DriverChannel::Done() {
    if (m_after != nullptr) {
        m_after->OnRequestDone();
    }
}

}  // namespace driver
