// The report's one reading of the card: the updater's discovery, then the
// four queries, with the updater's mutex held throughout so that no update
// runs meanwhile; afterwards every handle it opened is closed again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/FixedText.h"
#include "driver/AdapterDiscovery.h"
#include "driver/CardVersions.h"
#include "image/PdaStore.h"
#include "report/CardExchange.h"
#include "report/NetClassKeys.h"
#include "report/ReportHost.h"
#include "sys/OsVersionInfo.h"
#include "sys/System.h"

namespace report {

enum class ReadingState : std::uint8_t {
    UpdaterRunning,  // the updater holds its mutex: nothing was asked of the card
    ReportRunning,   // another copy of the report holds it while it reads the card
    NoAdapter,       // discovery ended as the updater would end
    Read,            // the channel opened and the four queries were sent
};

// A message of discovery, as the updater would show it, and how often in a row.
struct DiscoveryMessage {
    const char* text;
    driver::MessageStyle style;
    driver::BoxOwner owner;
    std::uint32_t count;
};

struct CardReading {
    static constexpr std::size_t kMaxMessages = 8;

    ReadingState state = ReadingState::UpdaterRunning;
    sys::OsVersionInfo version{};
    DiscoveryMessage messages[kMaxMessages] = {};
    std::size_t messageCount = 0;
    driver::DiscoveryOutcome outcome{nullptr, driver::MessageStyle::Ok};
    driver::AdapterDiscovery discovery{};
    CardExchange exchange;
    NetClassKeys netClassKeys;  // Windows 9x only

    driver::Version firmware{};
    driver::Version driver{};
    // The version queries the driver answered; a refused one leaves its
    // version as the data area held it.
    bool firmwareRead = false;
    bool driverRead = false;
    text::FixedText<driver::kDataAreaSize> description;
    bool descriptionTerminated = true;  // a zero byte within the data area
    bool pdaRead = false;
    image::PdaStore pda{};

    bool windows9x() const { return version.dwPlatformId == sys::kVerPlatformWin32Windows; }
};

// Fills `reading`. What the updater would show on the way (discovery's
// messages, refused queries) is written down, never shown.
void ReadCard(sys::System& system, ReportHost& host, CardReading& reading);

}  // namespace report
