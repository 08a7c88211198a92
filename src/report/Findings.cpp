#include "report/Findings.h"

#include "driver/CardInformation.h"
#include "driver/ReadPda.h"
#include "driver/VersionGates.h"
#include "image/FindPdaRecord.h"
#include "report/HexText.h"
#include "report/LineEnd.h"

namespace report {
namespace {

const char* BoxName(const DiscoveryMessage& message) {
    return message.owner == driver::BoxOwner::Dialog ? "the dialog's own box" : "a message box";
}

// A message text on one line: its line breaks shown as "\n".
void AppendQuoted(FindingsText& out, const char* text) {
    out.Append("\"");
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '\n') {
            out.Append("\\n");
        } else {
            out.Append(std::string_view(c, 1));
        }
    }
    out.Append("\"");
}

}  // namespace

UpdateVerdict DecideVerdict(const CardReading& reading) {
    switch (reading.state) {
        case ReadingState::UpdaterRunning:
            return UpdateVerdict::UpdaterRunning;
        case ReadingState::ReportRunning:
            return UpdateVerdict::ReportRunning;
        case ReadingState::NoAdapter:
            return UpdateVerdict::NoAdapter;
        case ReadingState::Read:
            break;
    }
    if (driver::DriverTooOld(reading.driver.number)) {
        return UpdateVerdict::DriverTooOld;
    }
    if (driver::UpdateNeedsConfirmation(reading.firmware.number)) {
        return UpdateVerdict::NeedsConfirmation;
    }
    return UpdateVerdict::Allowed;
}

void FindPlugStates(const CardReading& reading, PlugState (&states)[kPlugEntryCount]) {
    for (std::size_t i = 0; i < kPlugEntryCount; ++i) {
        const image::PlugEntry& entry = image::kPlugEntries[i];
        if (entry.code == image::kFileNamePlug) {
            states[i] = PlugState::FileName;
            continue;
        }
        const bool found =
            reading.state == ReadingState::Read &&
            image::FindPdaRecord(reading.pda, static_cast<image::PDR>(entry.code),
                                 static_cast<std::uint16_t>(entry.length)) != nullptr;
        states[i] = found ? PlugState::Present : PlugState::NotFound;
    }
}

void WriteVerdict(const CardReading& reading, FindingsText& out) {
    out.Clear();
    for (std::size_t i = 0; i < reading.messageCount; ++i) {
        const DiscoveryMessage& message = reading.messages[i];
        out.Append("Discovery shows ").Append(BoxName(message)).Append(" ");
        AppendQuoted(out, message.text);
        if (message.count > 1) {
            out.Append(" ")
                .AppendDecimal(static_cast<std::int32_t>(message.count))
                .Append(" times");
        }
        out.Append(kLineEnd);
    }
    switch (DecideVerdict(reading)) {
        case UpdateVerdict::UpdaterRunning:
            out.Append(
                "StaFwUpd.exe is running: nothing was asked of the card. Close it, then start "
                "this report again.");
            break;
        case UpdateVerdict::ReportRunning:
            // That copy lets the card go once it has read it.
            out.Append(
                "Another copy of StaFwRpt.exe is reading the card: nothing was asked of the card. "
                "Start this report again once that copy shows the card.");
            break;
        case UpdateVerdict::NoAdapter:
            out.Append("Update stopped: the updater shows ");
            AppendQuoted(out, reading.outcome.failure);
            out.Append(" and ends.");
            break;
        case UpdateVerdict::DriverTooOld:
            out.Append("Update stopped: driver ").Append(reading.driver.text);
            out.Append(
                " is older than 3.62; the updater shows its driver message (\"Your card is "
                "currently using the Driver version of ...\") and ends.");
            break;
        case UpdateVerdict::NeedsConfirmation:
            out.Append("Update allowed after a confirmation: firmware ")
                .Append(reading.firmware.text);
            out.Append(
                " is 0.80 or newer, so the updater asks \"Do you REALLY want to update ?\" "
                "first.");
            break;
        case UpdateVerdict::Allowed:
            out.Append("Update allowed.");
            break;
    }
    out.Append(kLineEnd);
    if (reading.state != ReadingState::Read) {
        out.Append("Nothing was read from the card: a saved report holds no scenario of it.");
        out.Append(kLineEnd);
        return;
    }
    if (!reading.firmwareRead) {
        out.Append("The firmware version query was refused: the updater would show ");
        AppendQuoted(out, driver::kFirmwareQueryRefused);
        out.Append(" before its main dialog, and read the version from zeros.").Append(kLineEnd);
    }
    if (!reading.driverRead) {
        out.Append("The driver version query was refused: the updater would show ");
        AppendQuoted(out, driver::kDriverQueryRefused);
        out.Append(" before its main dialog, and read the version from zeros.").Append(kLineEnd);
    }
    if (!reading.pdaRead) {
        out.Append("The production data query was refused: the updater would show ");
        AppendQuoted(out, driver::kPdaQueryRefused);
        out.Append(" after the Warning dialog and send nothing more.").Append(kLineEnd);
    }
}

void WritePlugTable(const CardReading& reading, FindingsText& out) {
    out.Clear();
    PlugState states[kPlugEntryCount];
    FindPlugStates(reading, states);
    for (std::size_t i = 0; i < kPlugEntryCount; ++i) {
        const image::PlugEntry& entry = image::kPlugEntries[i];
        out.AppendDecimal(static_cast<std::int32_t>(i + 1)).Append(i + 1 < 10 ? ".  " : ". ");
        switch (states[i]) {
            case PlugState::FileName:
                out.Append("file name ")
                    .Append(image::kFirmwareFileName)
                    .Append(": always plugged");
                break;
            case PlugState::Present:
            case PlugState::NotFound:
                out.Append("PDR 0x");
                AppendHexDigits(out, entry.code, 4);
                out.Append(", ");
                out.AppendDecimal(static_cast<std::int32_t>(entry.length)).Append(" bytes: ");
                out.Append(states[i] == PlugState::Present
                               ? "present"
                               : "NOT in the PDA with this length (left as the image has it)");
                break;
        }
        out.Append(kLineEnd);
    }
}

}  // namespace report
