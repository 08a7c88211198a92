// The flash a card must hold after whole updates, worked out without the
// program's code: the data bytes of the S-record file the build embeds, the
// card's production records and the file name plugged over them by the plug
// table written out in CardFacts.h, and the stamp. Shared by the native
// tests, the stress and the Wine tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CardFacts.h"
#include "SrecText.h"

namespace reference {

class ExpectedCardFlash {
public:
    // The image's own bytes, before any plugging; the embedded file's when
    // no other is given.
    ExpectedCardFlash();
    explicit ExpectedCardFlash(const SrecFile& file);

    // One plugging over the production data area the card delivered, entry
    // by entry in table order. A later plugging writes over an earlier one
    // where it finds the record again.
    void Plug(const std::uint8_t (&pda)[kPdaBytes]);

    // Whether the image holds the address, and what an update writes there
    // (the stamp included).
    bool InImage(std::uint32_t address) const;
    bool Written(std::uint32_t address) const;
    std::uint8_t Value(std::uint32_t address) const;

    // A card's window of `size` bytes from `base`: `written(i)` and
    // `value(i)` tell its byte i. Answers one finding per region that differs
    // (the image's own bytes, each plug entry, the stamp) and one for bytes
    // written outside all of them; none when the window is right.
    std::vector<std::string> Compare(std::uint32_t base, std::size_t size,
                                     const std::function<bool(std::size_t)>& written,
                                     const std::function<std::uint8_t(std::size_t)>& value) const;

    // Empty unless the file could not be read or does not fit.
    const std::string& problem() const { return m_problem; }

private:
    static constexpr int kNone = -1;
    static constexpr int kImageRegion = 0;
    static constexpr int kStampRegion = 1;
    static constexpr int kFirstEntryRegion = 2;

    bool Inside(std::uint32_t address) const {
        return address >= m_base && address - m_base < m_value.size();
    }
    void Put(std::uint32_t address, std::uint8_t value, int region);
    std::string RegionName(int region) const;

    std::uint32_t m_base = 0;
    std::vector<std::uint8_t> m_value;
    std::vector<bool> m_inImage;
    std::vector<int> m_region;  // which part wrote the byte last; kNone
    std::string m_problem;
};

// Where the first data byte of the record for `code` stands in the store,
// in bytes, when the first record with that code carries exactly `length`
// data bytes and lies in the store; -1 otherwise.
long FindRecordInPda(const std::uint8_t (&pda)[kPdaBytes], std::uint16_t code,
                     std::uint16_t length);

}  // namespace reference
