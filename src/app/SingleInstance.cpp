#include "app/SingleInstance.h"

namespace app {

bool AnotherCopyIsRunning(sys::System& system) {
    // Never closed: the system closes it when the process ends, and the name
    // goes with the last copy's handle.
    const sys::Handle mutex = system.CreateMutexA(false, kInstanceMutexName);
    const std::uint32_t error = system.GetLastError();
    if (mutex == 0) {
        return error == sys::kErrorAccessDenied;
    }
    return error == sys::kErrorAlreadyExists;
}

}  // namespace app
