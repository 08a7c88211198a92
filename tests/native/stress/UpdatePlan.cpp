#include "stress/UpdatePlan.h"

#include <algorithm>
#include <iterator>

#include "driver/DriverContract.h"
#include "stress/Rng.h"

namespace stress {
namespace {

constexpr const char* kWindows[] = {"win98", "nt40", "win2k", "winxp", "win10"};

// Error codes a refusal may carry; the last has the top bit set, which the
// error box shows as a negative number.
constexpr std::uint32_t kErrors[] = {5, 31, 87, 1167, 0x8007001Fu};

// Chunks of the embedded image, plus the stamp: each sends one address,
// one data and one check request.
constexpr std::uint32_t kChunkRequestsPerPress = 18 + 1;

std::uint32_t PerPress(std::uint32_t oid) {
    return oid == driver::OID_DOWNLOAD_ADDRESS || oid == driver::OID_DOWNLOAD_DATA ||
                   oid == driver::OID_DOWNLOAD_CHECK
               ? kChunkRequestsPerPress
               : 1;
}

// An occurrence within one of the presses; a third of the chunk requests hit
// the first chunk, the last intermediate one, the last chunk or the stamp.
std::uint32_t DrawOccurrence(Rng& rng, std::uint32_t oid, int presses) {
    const std::uint32_t perPress = PerPress(oid);
    const std::uint32_t press = rng.Below(static_cast<std::uint32_t>(presses));
    std::uint32_t k = 1;
    if (perPress > 1) {
        constexpr std::uint32_t kBoundaries[] = {1, 17, 18, 19};
        k = rng.OneIn(3) ? kBoundaries[rng.Below(std::size(kBoundaries))] : 1 + rng.Below(perPress);
    }
    return press * perPress + k;
}

PlannedFault DrawFault(Rng& rng, int presses) {
    PlannedFault fault{};
    fault.oid = kUpdateOids[rng.Below(std::size(kUpdateOids))];
    fault.occurrence = rng.OneIn(8) ? 0 : DrawOccurrence(rng, fault.oid, presses);
    switch (rng.Below(4)) {
        case 0:
        case 1:
            fault.action = card::FaultAction::Refuse;
            fault.error = rng.OneIn(2) ? kErrors[rng.Below(std::size(kErrors))] : 0;
            break;
        case 2:
            fault.action = card::FaultAction::Invalid;
            break;
        default:
            fault.action = card::FaultAction::Nonzero;
            break;
    }
    return fault;
}

// The default card's records and end record take 261 words.
constexpr std::uint32_t kRecordWords = 261;
// Length words and codes of records the plug table asks for (0x0202 with
// 51, 0x0203 with 65, 0x0006 with 6, ...), the end record's, and edges.
constexpr std::uint16_t kTellingWords[] = {0,      1,      2,      6,      18,     51,    65,
                                           0x0006, 0x0104, 0x0105, 0x0202, 0x0203, 0xFFFF};

// A record of a code the plug table does not ask for.
constexpr std::uint16_t kUnlistedCode = 0x0999;

std::vector<std::uint8_t> DrawPda(Rng& rng, std::uint32_t seed) {
    std::vector<std::uint8_t> pda(card::kPdaBytes);
    std::uint8_t records[card::kPdaBytes];
    card::BuildDefaultPda(records, seed);
    // Half of them behind a record of an unlisted code that moves the
    // default records anywhere up to the store's last word.
    const std::uint32_t shift =
        rng.OneIn(2) ? 2 + rng.Below(card::kPdaWords - kRecordWords - 2) : 0;
    if (shift != 0) {
        const auto lengthWord = static_cast<std::uint16_t>(shift - 1);
        pda[0] = static_cast<std::uint8_t>(lengthWord);
        pda[1] = static_cast<std::uint8_t>(lengthWord >> 8);
        pda[2] = static_cast<std::uint8_t>(kUnlistedCode);
        pda[3] = static_cast<std::uint8_t>(kUnlistedCode >> 8);
        for (std::uint32_t i = 4; i < 2 * shift; ++i) {
            pda[i] = static_cast<std::uint8_t>(rng.Next());
        }
    }
    std::copy(records, records + card::kPdaBytes - 2 * shift, pda.begin() + 2 * shift);
    const std::uint32_t edits = 1 + rng.Below(3);
    for (std::uint32_t i = 0; i < edits; ++i) {
        const std::uint32_t word = shift + rng.Below(kRecordWords + 1);
        const std::uint16_t value = rng.OneIn(2)
                                        ? kTellingWords[rng.Below(std::size(kTellingWords))]
                                        : static_cast<std::uint16_t>(rng.Next());
        pda[2 * word] = static_cast<std::uint8_t>(value);
        pda[2 * word + 1] = static_cast<std::uint8_t>(value >> 8);
    }
    return pda;
}

const char* ActionWord(card::FaultAction action) {
    switch (action) {
        case card::FaultAction::Refuse:
            return "refuse";
        case card::FaultAction::Invalid:
            return "invalid";
        case card::FaultAction::Nonzero:
            return "nonzero";
    }
    return "?";
}

}  // namespace

UpdatePlan DrawPlan(std::uint64_t seed) {
    Rng rng(seed);
    UpdatePlan plan;
    plan.seed = seed;
    plan.windows = kWindows[rng.Below(std::size(kWindows))];
    plan.pdaSeed = static_cast<std::uint32_t>(rng.Next());
    if (rng.OneIn(4)) {
        plan.pda = DrawPda(rng, plan.pdaSeed);
    }
    if (rng.OneIn(5)) {
        plan.setsRefuseError = true;
        plan.refuseError = kErrors[rng.Below(std::size(kErrors))];
    }
    plan.fullReply = rng.OneIn(5);
    const std::uint32_t presses = rng.Below(10);
    plan.presses = presses < 5 ? 1 : presses < 8 ? 2 : 3;
    // Mostly a few faults, now and then none or many.
    std::uint32_t faults = 1 + rng.Below(3);
    if (rng.OneIn(8)) {
        faults = 0;
    } else if (rng.OneIn(6)) {
        faults += rng.Below(5);
    }
    for (std::uint32_t i = 0; i < faults; ++i) {
        plan.faults.push_back(DrawFault(rng, plan.presses));
    }
    return plan;
}

void CardPda(const UpdatePlan& plan, std::uint8_t (&pda)[card::kPdaBytes]) {
    if (plan.pda.empty()) {
        card::BuildDefaultPda(pda, plan.pdaSeed);
    } else {
        std::copy(plan.pda.begin(), plan.pda.end(), pda);
    }
}

std::string ScenarioText(const UpdatePlan& plan) {
    std::string text = "windows = " + std::string(plan.windows) + "\n";
    text += "pda_seed = " + std::to_string(plan.pdaSeed) + "\n";
    if (!plan.pda.empty()) {
        constexpr char kDigits[] = "0123456789ABCDEF";
        text += "pda = ";
        for (std::uint8_t byte : plan.pda) {
            text += kDigits[byte >> 4];
            text += kDigits[byte & 0xF];
        }
        text += "\n";
    }
    if (plan.setsRefuseError) {
        text += "error = " + std::to_string(plan.refuseError) + "\n";
    }
    if (plan.fullReply) {
        text += "reply = full\n";
    }
    for (const PlannedFault& fault : plan.faults) {
        text += "fault = " + std::string(driver::FindOid(fault.oid)->name);
        if (fault.occurrence != 0) {
            text += "@" + std::to_string(fault.occurrence);
        }
        text += " " + std::string(ActionWord(fault.action));
        if (fault.error != 0) {
            text += " " + std::to_string(fault.error);
        }
        text += "\n";
    }
    return text;
}

}  // namespace stress
