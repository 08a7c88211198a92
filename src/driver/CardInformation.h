// The card information readout: the card's firmware version, the driver's
// version and the adapter's description, each from the answer to its query.
#pragma once

#include <string_view>

#include "driver/CardVersions.h"
#include "driver/DriverChannel.h"
#include "ui/Toolkit.h"

namespace driver {

struct CardInformation {
    Version firmware;
    Version driver;
    // The description as it stands in the channel's data area, valid until
    // the next request; empty when its query failed.
    std::string_view description;
};

// Sends the three queries in turn; a refused version query shows its box on
// `toolkit` and leaves its text and number to what the data area holds, a
// refused description query shows nothing.
[[nodiscard]] CardInformation ReadCardInformation(DriverChannel& channel, ui::Toolkit& toolkit);

}  // namespace driver
