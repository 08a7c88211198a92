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
#include "ui/Toolkit.h"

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
    std::uint32_t style;
    driver::BoxOwner owner;
    std::uint32_t count;
};

struct CardReading {
    static constexpr std::size_t kMaxMessages = 8;

    ReadingState state = ReadingState::UpdaterRunning;
    sys::OsVersionInfo version{};
    DiscoveryMessage messages[kMaxMessages] = {};
    std::size_t messageCount = 0;
    driver::DiscoveryOutcome outcome{nullptr, 0};
    driver::AdapterDiscovery discovery{};
    CardExchange exchange;
    NetClassKeys netClassKeys;  // Windows 9x only

    driver::Version firmware{};
    driver::Version driver{};
    text::FixedText<driver::kDataAreaSize> description;
    bool descriptionTerminated = true;  // a zero byte within the data area
    bool pdaRead = false;
    image::PdaStore pda{};

    bool windows9x() const { return version.dwPlatformId == sys::kVerPlatformWin32Windows; }
};

// Fills `reading`. The version queries' boxes are the updater's and show on
// `toolkit`; discovery's are written down instead.
void ReadCard(sys::System& system, ui::Toolkit& toolkit, ReportHost& host, CardReading& reading);

}  // namespace report
