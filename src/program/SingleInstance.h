// One copy of the program at a time: two copies would both open the driver,
// and two updates would interleave their chunks on the card. The card report
// program (src/report) takes the same mutex while it reads the card, so that
// its queries never meet an update's requests.
#pragma once

#include "sys/System.h"

namespace program {

// The program's named mutex, a fixed name without a namespace prefix:
// Windows 95 and NT 4.0 have one namespace for such names, later versions
// put them in the session's. NT 4.0 knows no "Global\" or "Local\" prefix,
// and no name may hold a backslash.
inline constexpr char kInstanceMutexName[] =
    "StaFwUpd single instance {6B1E2C4A-93D7-4F08-A5E2-7C0D41F3B958}";

struct InstanceClaim {
    sys::Handle mutex;  // 0 when it could not be created
    bool heldElsewhere;
};

// Creates the program's mutex, which the process then holds until it ends
// or closes the handle, and answers whether another process holds it
// already. A name that another copy holds but this one may not open
// (another user's copy) counts as held; any other failure says nothing about
// another copy.
[[nodiscard]] InstanceClaim ClaimInstanceMutex(sys::System& system);

// The same for the updater, which never closes the handle: the system closes
// it when the process ends, and the name goes with the last holder's handle.
[[nodiscard]] inline bool AnotherCopyIsRunning(sys::System& system) {
    return ClaimInstanceMutex(system).heldElsewhere;
}

}  // namespace program
