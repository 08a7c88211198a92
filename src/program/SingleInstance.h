// One copy of the program at a time: two copies would both open the driver,
// and two updates would interleave their chunks on the card. The card report
// program (src/report) takes the same mutex while it reads the card, so that
// its queries never meet an update's requests.
#pragma once

#include <cstdint>

#include "sys/System.h"

namespace program {

// The program's named mutex, a fixed name without a namespace prefix:
// Windows 95 and NT 4.0 have one namespace for such names, later versions
// put them in the session's. NT 4.0 knows no "Global\" or "Local\" prefix,
// and no name may hold a backslash.
inline constexpr char kInstanceMutexName[] =
    "StaFwUpd single instance {6B1E2C4A-93D7-4F08-A5E2-7C0D41F3B958}";

// Which program holds the card's mutex. Each program, once it holds it,
// holds a mutex of its own kind as well, under one of these names; a copy
// that finds the card's mutex held opens them without making them, so that
// its look leaves no name behind.
enum class CardHolder : std::uint8_t {
    Unknown,  // neither name exists (or may be opened): the holder is not told
    Updater,  // StaFwUpd.exe
    Report,   // StaFwRpt.exe
};
inline constexpr char kUpdaterHolderMutexName[] =
    "StaFwUpd holder: StaFwUpd.exe {6B1E2C4A-93D7-4F08-A5E2-7C0D41F3B958}";
inline constexpr char kReportHolderMutexName[] =
    "StaFwUpd holder: StaFwRpt.exe {6B1E2C4A-93D7-4F08-A5E2-7C0D41F3B958}";

struct InstanceClaim {
    sys::Handle mutex;  // 0 when it could not be created
    bool heldElsewhere;
    // This program's own kind's mutex, while it holds the card's (0 otherwise).
    sys::Handle holderMutex = 0;
    // Who holds the card's mutex, when another process does.
    CardHolder holder = CardHolder::Unknown;
};

// Creates the program's mutex, which the process then holds until it ends
// or closes the handle, and answers whether another process holds it
// already, and which program that is. A name that another copy holds but
// this one may not open (another user's copy) counts as held; any other
// failure says nothing about another copy. `self` is the kind this program
// names itself by while it holds the mutex.
[[nodiscard]] InstanceClaim ClaimInstanceMutex(sys::System& system, CardHolder self);

// The holder of the card's mutex, by the holders' names (each handle opened
// for the look closed again).
[[nodiscard]] CardHolder FindCardHolder(sys::System& system);

// The same for the updater, which never closes the handles: the system
// closes them when the process ends, and a name goes with the last handle.
struct OtherCopy {
    bool running;
    CardHolder holder;  // who, when running
};
[[nodiscard]] inline OtherCopy AnotherCopyIsRunning(sys::System& system) {
    const InstanceClaim claim = ClaimInstanceMutex(system, CardHolder::Updater);
    return {claim.heldElsewhere, claim.holder};
}

}  // namespace program
