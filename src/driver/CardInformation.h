// The card information readout: the card's firmware version, the driver's
// version and the adapter's description, each from the answer to its query.
#pragma once

#include <cstdint>
#include <string_view>

#include "driver/CardVersions.h"
#include "driver/DriverChannel.h"

namespace driver {

struct CardInformation {
    Version firmware;
    Version driver;
    // The description as it stands in the channel's data area, valid until
    // the next request; empty when its query failed.
    std::string_view description;
    // Which queries the driver answered.
    bool firmwareRead;
    bool driverRead;
    bool descriptionRead;
};

// The updater's messages for a refused version query (the report quotes
// them too).
inline constexpr char kFirmwareQueryRefused[] = "DeviceIoControl error.. Read Firm Ver";
inline constexpr char kDriverQueryRefused[] = "DeviceIoControl error..Read Driver Ver";

// What the readout tells as it goes: a version query the driver refused
// (OID_READ_FIRMWARE_VERSION or OID_READ_DRIVER_VERSION), before the next
// query is sent. A refused description query is told by the result alone.
class ReadoutView {
public:
    virtual void OnVersionQueryRefused(std::uint32_t oid) = 0;

protected:
    ~ReadoutView() = default;
};

// Sends the three queries in turn; a refused version query leaves its text
// and number to what the data area holds.
[[nodiscard]] CardInformation ReadCardInformation(DriverChannel& channel, ReadoutView& view);

}  // namespace driver
