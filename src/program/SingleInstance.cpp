#include "program/SingleInstance.h"

namespace program {

InstanceClaim ClaimInstanceMutex(sys::System& system) {
    const sys::Handle mutex = system.CreateMutexA(false, kInstanceMutexName);
    const std::uint32_t error = system.GetLastError();
    if (mutex == 0) {
        return {0, error == sys::kErrorAccessDenied};
    }
    return {mutex, error == sys::kErrorAlreadyExists};
}

}  // namespace program
