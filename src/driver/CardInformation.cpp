#include "driver/CardInformation.h"

#include <cstring>

#include "driver/DriverContract.h"
#include "ui/MessageBox.h"

namespace driver {
namespace {

constexpr char kFirmwareQueryFailed[] = "DeviceIoControl error.. Read Firm Ver";
constexpr char kDriverQueryFailed[] = "DeviceIoControl error..Read Driver Ver";
constexpr std::uint32_t kInformationLength = 100;

}  // namespace

CardInformation ReadCardInformation(DriverChannel& channel, ui::Toolkit& toolkit) {
    std::uint8_t* data = channel.data();
    const VersionAnswer answer(data, kVersionAnswerSize);
    CardInformation information{};

    std::memset(data, 0, kInformationLength);
    if (!channel.QueryOIDData(OID_READ_FIRMWARE_VERSION, kInformationLength)) {
        ui::AfxMessageBox(toolkit, kFirmwareQueryFailed, ui::mb::Ok, 0);
    }
    information.firmware = DecodeFirmwareVersion(answer);

    if (!channel.QueryOIDData(OID_READ_DRIVER_VERSION, kInformationLength)) {
        ui::AfxMessageBox(toolkit, kDriverQueryFailed, ui::mb::Ok, 0);
    }
    information.driver = DecodeDriverVersion(answer);

    if (channel.QueryOIDData(OID_GEN_VENDOR_DESCRIPTION, kInformationLength)) {
        information.description = DescriptionText({data, kDataAreaSize});
    }
    return information;
}

}  // namespace driver
