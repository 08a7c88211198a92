// The update command's gates, on the numbers of the card information
// readout: a driver older than 3.62 cannot be updated through, and firmware
// 0.80 or newer is updated only once the user confirms.
#pragma once

#include <cstdint>

namespace driver {

// Driver 3.62 and firmware 0.80, as the readout numbers them.
inline constexpr std::int32_t kOldestDriver = 0x362;
inline constexpr std::int32_t kConfirmedFirmware = 0x80;

constexpr bool DriverTooOld(std::int32_t driverNumber) {
    return driverNumber < kOldestDriver;
}
constexpr bool UpdateNeedsConfirmation(std::int32_t firmwareNumber) {
    return firmwareNumber >= kConfirmedFirmware;
}

}  // namespace driver
