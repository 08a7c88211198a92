#include "ExpectedCardFlash.h"

#include <cstdio>

namespace reference {
namespace {

constexpr std::size_t kPdaWords = kPdaBytes / 2;
// No image this program could carry spreads wider than this.
constexpr std::uint64_t kLargestSpan = 16u << 20;

std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*lx", digits, static_cast<unsigned long>(value));
    return text;
}

std::uint32_t PdaWord(const std::uint8_t (&pda)[kPdaBytes], std::size_t index) {
    return static_cast<std::uint32_t>(pda[2 * index]) |
           static_cast<std::uint32_t>(pda[2 * index + 1]) << 8;
}

}  // namespace

long FindRecordInPda(const std::uint8_t (&pda)[kPdaBytes], std::uint16_t code,
                     std::uint16_t length) {
    // Records from word 0: a length word L, the code, L - 1 data words; the
    // end record is length 2, code 0. The first record with the code
    // decides, whatever its length.
    std::size_t word = 0;
    while (word + 1 < kPdaWords) {
        const std::uint32_t words = PdaWord(pda, word);
        const std::uint32_t recordCode = PdaWord(pda, word + 1);
        if (words == 2 && recordCode == 0) {
            return -1;
        }
        if (recordCode == code) {
            const bool exact = 2 * words == static_cast<std::uint32_t>(length) + 2;
            const bool inStore = word + words < kPdaWords;
            return exact && inStore ? static_cast<long>(2 * (word + 2)) : -1;
        }
        word += words + 1;
    }
    return -1;
}

ExpectedCardFlash::ExpectedCardFlash() : ExpectedCardFlash(EmbeddedSrec()) {}

ExpectedCardFlash::ExpectedCardFlash(const SrecFile& file) : m_problem(file.problem) {
    if (file.records.empty() && m_problem.empty()) {
        m_problem = "the S-record file holds no data";
    }
    std::uint64_t low = kStampAddress;
    std::uint64_t high = kStampAddress + sizeof kStampBytes;
    for (const SrecRecord& record : file.records) {
        low = record.address < low ? record.address : low;
        const std::uint64_t end = std::uint64_t{record.address} + record.data.size();
        high = end > high ? end : high;
    }
    if (high - low > kLargestSpan) {
        m_problem = "the S-record file spreads over " + std::to_string(high - low) + " bytes";
        return;
    }
    m_base = static_cast<std::uint32_t>(low);
    m_value.assign(static_cast<std::size_t>(high - low), 0);
    m_inImage.assign(m_value.size(), false);
    m_region.assign(m_value.size(), kNone);
    for (const SrecRecord& record : file.records) {
        for (std::size_t i = 0; i < record.data.size(); ++i) {
            const auto address = static_cast<std::uint32_t>(record.address + i);
            if (m_inImage[address - m_base]) {
                m_problem = "the S-record file holds " + Hex(address, 8) + " twice";
            }
            m_inImage[address - m_base] = true;
            Put(address, record.data[i], kImageRegion);
        }
    }
    for (std::size_t i = 0; i < sizeof kStampBytes; ++i) {
        if (InImage(static_cast<std::uint32_t>(kStampAddress + i))) {
            m_problem = "the stamp lies in the image";
        }
        Put(static_cast<std::uint32_t>(kStampAddress + i), kStampBytes[i], kStampRegion);
    }
}

void ExpectedCardFlash::Plug(const std::uint8_t (&pda)[kPdaBytes]) {
    int region = kFirstEntryRegion;
    for (const PlugEntryFact& entry : kPlugEntries) {
        const std::uint8_t* source = nullptr;
        std::uint32_t count = 0;
        if (entry.code == kFileNameCode) {
            source = reinterpret_cast<const std::uint8_t*>(kFileName);
            count = kFileNameBytes;
        } else {
            const auto length = static_cast<std::uint16_t>(entry.length);
            const long at = FindRecordInPda(pda, static_cast<std::uint16_t>(entry.code), length);
            if (at >= 0) {
                source = pda + at;
                count = length;
            }
        }
        // Each byte must be one of the image's; the plug stops at the first
        // that is not, and at the top of the address space.
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t address = std::uint64_t{entry.plugAddress} + i;
            if (address > 0xFFFFFFFFu || !InImage(static_cast<std::uint32_t>(address))) {
                break;
            }
            Put(static_cast<std::uint32_t>(address), source[i], region);
        }
        ++region;
    }
}

bool ExpectedCardFlash::InImage(std::uint32_t address) const {
    return Inside(address) && m_inImage[address - m_base];
}

bool ExpectedCardFlash::Written(std::uint32_t address) const {
    return Inside(address) && m_region[address - m_base] != kNone;
}

std::uint8_t ExpectedCardFlash::Value(std::uint32_t address) const {
    return Inside(address) ? m_value[address - m_base] : 0;
}

void ExpectedCardFlash::Put(std::uint32_t address, std::uint8_t value, int region) {
    m_value[address - m_base] = value;
    m_region[address - m_base] = region;
}

std::string ExpectedCardFlash::RegionName(int region) const {
    if (region == kImageRegion) {
        return "the image's own data";
    }
    if (region == kStampRegion) {
        return "the stamp at " + Hex(kStampAddress, 6);
    }
    const PlugEntryFact& entry = kPlugEntries[region - kFirstEntryRegion];
    return (entry.code == kFileNameCode ? std::string("the file name")
                                        : "PDR " + Hex(entry.code & 0xFFFF, 4)) +
           " at " + Hex(entry.plugAddress, 6);
}

std::vector<std::string> ExpectedCardFlash::Compare(
    std::uint32_t base, std::size_t size, const std::function<bool(std::size_t)>& written,
    const std::function<std::uint8_t(std::size_t)>& value) const {
    if (!m_problem.empty()) {
        return {m_problem};
    }
    std::vector<std::string> findings;
    for (std::size_t i = 0; i < m_value.size(); ++i) {
        const std::uint64_t address = std::uint64_t{m_base} + i;
        if (m_region[i] != kNone && (address < base || address - base >= size)) {
            findings.push_back("an update writes " + Hex(static_cast<std::uint32_t>(address), 8) +
                               ", outside the card's flash");
            return findings;
        }
    }
    struct Tally {
        std::size_t bytes = 0;
        std::size_t wrong = 0;
        std::string first;
    };
    constexpr int kRegions = kFirstEntryRegion + static_cast<int>(std::size(kPlugEntries));
    std::vector<Tally> tallies(kRegions + 1);  // the last: bytes nothing should write
    for (std::size_t i = 0; i < size; ++i) {
        const auto address = static_cast<std::uint32_t>(base + i);
        const int region = Inside(address) ? m_region[address - m_base] : kNone;
        Tally& tally = tallies[region == kNone ? kRegions : region];
        const bool right = region == kNone ? !written(i) : written(i) && value(i) == Value(address);
        tally.bytes += region == kNone ? 0 : 1;
        if (!right && tally.wrong++ == 0) {
            tally.first = Hex(address, 6) +
                          (written(i) ? " holds " + Hex(value(i), 2) : " was not written") +
                          (region == kNone ? "" : ", expected " + Hex(Value(address), 2));
        }
    }
    for (int r = 0; r <= kRegions; ++r) {
        const Tally& tally = tallies[r];
        if (tally.wrong == 0) {
            continue;
        }
        findings.push_back(r == kRegions ? std::to_string(tally.wrong) +
                                               " bytes written outside the image and the stamp, "
                                               "first " +
                                               tally.first
                                         : RegionName(r) + ": " + std::to_string(tally.wrong) +
                                               " of " + std::to_string(tally.bytes) +
                                               " bytes wrong, first " + tally.first);
    }
    return findings;
}

}  // namespace reference
