// The card information readout: the card's firmware version, the driver's
// version and the adapter's description, shown in the main dialog.
#include <cstring>

#include "app/UpdateDialog.h"
#include "driver/CardVersions.h"
#include "driver/DriverContract.h"
#include "ui/MessageBox.h"

namespace {

constexpr char kFirmwareQueryFailed[] = "DeviceIoControl error.. Read Firm Ver";
constexpr char kDriverQueryFailed[] = "DeviceIoControl error..Read Driver Ver";
// The version the embedded image announces.
constexpr char kUpdateFirmwareVersion[] = "0.83";
constexpr std::uint32_t kInformationLength = 100;

}  // namespace

void UpdateDialog::ReadCardInformation() {
    std::uint8_t* data = m_request.data();
    const driver::VersionAnswer answer(data, driver::kVersionAnswerSize);

    std::memset(data, 0, kInformationLength);
    if (!QueryOIDData(driver::OID_READ_FIRMWARE_VERSION, kInformationLength)) {
        ui::AfxMessageBox(m_toolkit, kFirmwareQueryFailed, ui::mb::Ok, 0);
    }
    // A refused query leaves its text and number to what the area holds.
    const driver::Version firmware = driver::DecodeFirmwareVersion(answer);
    m_strFirmwareVersion = firmware.text;
    m_strCurrentFirmware = m_strFirmwareVersion;
    m_strUpdateFirmware = kUpdateFirmwareVersion;
    m_nFirmwareVersion = firmware.number;

    if (!QueryOIDData(driver::OID_READ_DRIVER_VERSION, kInformationLength)) {
        ui::AfxMessageBox(m_toolkit, kDriverQueryFailed, ui::mb::Ok, 0);
    }
    const driver::Version driverVersion = driver::DecodeDriverVersion(answer);
    m_strDriverVersion = driverVersion.text;
    m_nDriverVersion = driverVersion.number;

    if (QueryOIDData(driver::OID_GEN_VENDOR_DESCRIPTION, kInformationLength)) {
        m_strAdapterName = driver::DescriptionText({data, driver::kDataAreaSize});
    }

    UpdateData(false);
}
