#include "program/SingleInstance.h"

namespace program {
namespace {

bool NameExists(sys::System& system, const char* name) {
    const sys::Handle handle = system.OpenMutexA(name);
    if (handle == 0) {
        return false;
    }
    (void)system.CloseHandle(handle);
    return true;
}

}  // namespace

CardHolder FindCardHolder(sys::System& system) {
    if (NameExists(system, kUpdaterHolderMutexName)) {
        return CardHolder::Updater;
    }
    if (NameExists(system, kReportHolderMutexName)) {
        return CardHolder::Report;
    }
    return CardHolder::Unknown;
}

InstanceClaim ClaimInstanceMutex(sys::System& system, CardHolder self) {
    InstanceClaim claim{system.CreateMutexA(false, kInstanceMutexName), false};
    const std::uint32_t error = system.GetLastError();
    claim.heldElsewhere =
        claim.mutex == 0 ? error == sys::kErrorAccessDenied : error == sys::kErrorAlreadyExists;
    if (claim.heldElsewhere) {
        claim.holder = FindCardHolder(system);
    } else if (claim.mutex != 0) {
        claim.holderMutex = system.CreateMutexA(
            false, self == CardHolder::Report ? kReportHolderMutexName : kUpdaterHolderMutexName);
    }
    return claim;
}

}  // namespace program
