// The flash a whole update must leave on the card: the independent expected
// flash of tests/reference (the embedded S-record file read as text, the
// plug table and the stamp written out by hand), plugged with the default
// card's production data.
#pragma once

#include <cstdint>

#include "ExpectedCardFlash.h"
#include "FlashFile.h"
#include "Report.h"

class ExpectedFlash {
public:
    // The default card's production data built from `pdaSeed`.
    explicit ExpectedFlash(std::uint32_t pdaSeed);

    // Compares region by region (the image's own bytes, the stamp, each
    // plug entry), and that nothing else was written.
    void Check(Case& result, const FlashFile& flash) const;

private:
    reference::ExpectedCardFlash m_expected;
};
