// The saved report: the findings as comments at the top, then the card as a
// scenario of the virtual card, so that the test bed can replay this card
// (scripts/virtual-card setup PREFIX FILE). What a scenario cannot say of
// this card is written as a comment beginning "# not replayed:".
#pragma once

#include <cstddef>

#include "common/FixedText.h"
#include "report/CardReading.h"

namespace report {

// Room for every network class key's value in hex.
using SavedReportText = text::FixedText<std::size_t{96} * 1024>;

void WriteSavedReport(const CardReading& reading, SavedReportText& out);

// The scenario's word for the Windows version the reading ran on.
[[nodiscard]] const char* WindowsWord(const sys::OsVersionInfo& version);

}  // namespace report
