// One copy of the program at a time: two copies would both open the driver,
// and two updates would interleave their chunks on the card.
#pragma once

#include "sys/System.h"

namespace app {

// The program's named mutex, a fixed name without a namespace prefix:
// Windows 95 and NT 4.0 have one namespace for such names, later versions
// put them in the session's. NT 4.0 knows no "Global\" or "Local\" prefix,
// and no name may hold a backslash.
inline constexpr char kInstanceMutexName[] =
    "StaFwUpd single instance {6B1E2C4A-93D7-4F08-A5E2-7C0D41F3B958}";

// Creates the program's mutex, which the process then holds until it ends,
// and answers whether another copy holds it already. A name that another
// copy holds but this one may not open (another user's copy) counts as held;
// any other failure says nothing about another copy, and the program runs.
[[nodiscard]] bool AnotherCopyIsRunning(sys::System& system);

}  // namespace app
