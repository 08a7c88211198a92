// The card's production data, read through the driver into the main
// dialog's store.
#pragma once

#include "driver/DriverChannel.h"
#include "image/PdaStore.h"

namespace driver {

// The updater's message for a refused production-data query (the report
// quotes it too).
inline constexpr char kPdaQueryRefused[] = "DeviceIoControl error..GetPDA";

// Queries the production data and copies the first 1024 bytes of the data
// area into `pda` whatever the answer; false when the query failed, which
// the caller reports.
[[nodiscard]] bool ReadPda(DriverChannel& channel, image::PdaStore& pda);

}  // namespace driver
