// What the report says about a card it has read: what the updater's gates
// would do with it, and which plug-table entries its production data serves.
// Decided by the updater's own functions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/FixedText.h"
#include "image/PlugTable.h"
#include "report/CardReading.h"

namespace report {

enum class UpdateVerdict : std::uint8_t {
    UpdaterRunning,     // nothing was read
    ReportRunning,      // nothing was read: another copy of the report reads the card
    NoAdapter,          // discovery ends the updater
    DriverTooOld,       // the driver message, then the updater ends
    NeedsConfirmation,  // firmware 0.8x: the updater asks first
    Allowed,
};

[[nodiscard]] UpdateVerdict DecideVerdict(const CardReading& reading);

enum class PlugState : std::uint8_t { FileName, Present, NotFound };

inline constexpr std::size_t kPlugEntryCount = std::size(image::kPlugEntries);

// The state of each plug-table entry in table order, as plugging would
// find it in the card's production data.
void FindPlugStates(const CardReading& reading, PlugState (&states)[kPlugEntryCount]);

// The texts the dialog shows and the saved report begins with; lines end in
// "\r\n".
using FindingsText = text::FixedText<4096>;
void WriteVerdict(const CardReading& reading, FindingsText& out);
void WritePlugTable(const CardReading& reading, FindingsText& out);

}  // namespace report
