// The card information readout: the card's firmware version, the driver's
// version and the adapter's description, shown in the main dialog.
#include <cstring>
#include <string_view>

#include "app/UpdateDialog.h"
#include "common/ByteOrder.h"
#include "driver/DriverContract.h"
#include "ui/MessageBox.h"

namespace {

constexpr char kFirmwareQueryFailed[] = "DeviceIoControl error.. Read Firm Ver";
constexpr char kDriverQueryFailed[] = "DeviceIoControl error..Read Driver Ver";
// The version the embedded image announces.
constexpr char kUpdateFirmwareVersion[] = "0.83";
constexpr std::uint32_t kInformationLength = 100;

std::uint32_t Word(const std::uint8_t* data, std::size_t n) {
    return byteorder::Load16Le(data + 2 * n);
}

// "%x.%x%x": the first figure, a point, the other two.
UpdateDialog::VersionText FormatVersion(std::uint32_t first, std::uint32_t second,
                                        std::uint32_t third) {
    UpdateDialog::VersionText text;
    text.AppendHex(first).Append(".").AppendHex(second).AppendHex(third);
    return text;
}

}  // namespace

void UpdateDialog::ReadCardInformation() {
    std::uint8_t* data = m_request.data();

    std::memset(data, 0, kInformationLength);
    if (!QueryOIDData(driver::OID_READ_FIRMWARE_VERSION, kInformationLength)) {
        ui::AfxMessageBox(m_toolkit, kFirmwareQueryFailed, ui::mb::Ok, 0);
    }
    // Bytes 2, 4 and 0 are the figures; byte 0 takes no part in the number.
    m_strFirmwareVersion = FormatVersion(data[2], data[4], data[0]);
    m_strCurrentFirmware = m_strFirmwareVersion;
    m_strUpdateFirmware = kUpdateFirmwareVersion;
    m_nFirmwareVersion = static_cast<std::int32_t>(data[4]) * 16 + data[2];

    if (!QueryOIDData(driver::OID_READ_DRIVER_VERSION, kInformationLength)) {
        ui::AfxMessageBox(m_toolkit, kDriverQueryFailed, ui::mb::Ok, 0);
    }
    const std::uint32_t w0 = Word(data, 0);
    const std::uint32_t w1 = Word(data, 1);
    const std::uint32_t w2 = Word(data, 2);
    m_strDriverVersion = FormatVersion(w0, w1, w2);
    m_nDriverVersion = static_cast<std::int32_t>((w0 * 16 + w1) * 16 + w2);

    if (QueryOIDData(driver::OID_GEN_VENDOR_DESCRIPTION, kInformationLength)) {
        // A description without a zero byte ends with the data area.
        const auto* description = reinterpret_cast<const char*>(data);
        const void* zero = std::memchr(description, 0, driver::kDataAreaSize);
        const std::size_t length =
            zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - description)
                            : driver::kDataAreaSize;
        m_strAdapterName = std::string_view(description, length);
    }

    UpdateData(false);
}
