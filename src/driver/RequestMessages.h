// The texts the updater shows for the requests of the channel, the readout
// and the production-data read that the driver refused: stated here, beside
// the requests, so that the updater's boxes and the report's findings quote
// the same words. Nothing here shows them.
#pragma once

namespace driver {

// Followed by the error code as a signed decimal number.
inline constexpr char kSetRefusedPrefix[] = "SetOIDData ERROR:";
inline constexpr char kFirmwareQueryRefused[] = "DeviceIoControl error.. Read Firm Ver";
inline constexpr char kDriverQueryRefused[] = "DeviceIoControl error..Read Driver Ver";
inline constexpr char kPdaQueryRefused[] = "DeviceIoControl error..GetPDA";

}  // namespace driver
