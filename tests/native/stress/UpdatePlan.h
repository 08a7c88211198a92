// One update of the stress: the host, the card and its fault schedule, and
// how often the user presses "&Update" before closing; drawn from a seed,
// and written out as the scenario the simulated Windows takes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driver/DriverContract.h"
#include "testbed/card/Faults.h"
#include "testbed/card/Pda.h"

namespace stress {

// A fault line of the card: an OID of the update, the occurrence it hits
// (0: every one), what the card does, the refusal's error (0: the card's).
struct PlannedFault {
    std::uint32_t oid;
    std::uint32_t occurrence;
    card::FaultAction action;
    std::uint32_t error;
};

struct UpdatePlan {
    std::uint64_t seed = 0;
    const char* windows = "win2k";
    std::uint32_t pdaSeed = 1;
    // A raw production data area instead of the default card's: its
    // records with a few words changed, so that plugging meets records of
    // another length, codes missing or met twice, walks that end early or
    // leave the store. Empty: the default card's, from pdaSeed.
    std::vector<std::uint8_t> pda;
    // The card's refusal error: "error = N" when the plan sets it.
    bool setsRefuseError = false;
    std::uint32_t refuseError = 31;
    bool fullReply = false;
    int presses = 1;
    std::vector<PlannedFault> faults;  // in table order: the first that matches counts
};

// The OIDs an update sends, in the order of its requests.
inline constexpr std::uint32_t kUpdateOids[] = {
    driver::OID_GET_PDA,        driver::OID_DOWNLOAD_INITIAL, driver::OID_DOWNLOAD_ADDRESS,
    driver::OID_DOWNLOAD_DATA,  driver::OID_DOWNLOAD_CHECK,   driver::OID_DOWNLOAD_END,
    driver::OID_APPLY_FIRMWARE,
};

UpdatePlan DrawPlan(std::uint64_t seed);

// The production data area the plan's card delivers.
void CardPda(const UpdatePlan& plan, std::uint8_t (&pda)[card::kPdaBytes]);

// The scenario lines of the plan.
std::string ScenarioText(const UpdatePlan& plan);

}  // namespace stress
