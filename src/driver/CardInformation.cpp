#include "driver/CardInformation.h"

#include <cstring>

#include "driver/DriverContract.h"

namespace driver {
namespace {

constexpr std::uint32_t kInformationLength = 100;

}  // namespace

CardInformation ReadCardInformation(DriverChannel& channel, ReadoutView& view) {
    std::uint8_t* data = channel.data();
    const VersionAnswer answer(data, kVersionAnswerSize);
    CardInformation information{};

    std::memset(data, 0, kInformationLength);
    information.firmwareRead = channel.QueryOIDData(OID_READ_FIRMWARE_VERSION, kInformationLength);
    if (!information.firmwareRead) {
        view.OnVersionQueryRefused(OID_READ_FIRMWARE_VERSION);
    }
    information.firmware = DecodeFirmwareVersion(answer);

    information.driverRead = channel.QueryOIDData(OID_READ_DRIVER_VERSION, kInformationLength);
    if (!information.driverRead) {
        view.OnVersionQueryRefused(OID_READ_DRIVER_VERSION);
    }
    information.driver = DecodeDriverVersion(answer);

    information.descriptionRead =
        channel.QueryOIDData(OID_GEN_VENDOR_DESCRIPTION, kInformationLength);
    if (information.descriptionRead) {
        information.description = DescriptionText({data, kDataAreaSize});
    }
    return information;
}

}  // namespace driver
