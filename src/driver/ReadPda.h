// The card's production data, read through the driver into the main
// dialog's store.
#pragma once

#include "driver/DriverChannel.h"
#include "image/PdaStore.h"
#include "ui/Toolkit.h"

namespace driver {

// Queries the production data and copies the first 1024 bytes of the data
// area into `pda` whatever the answer; false, after a box on `toolkit`, when
// the query failed.
[[nodiscard]] bool ReadPda(DriverChannel& channel, ui::Toolkit& toolkit, image::PdaStore& pda);

}  // namespace driver
