// What the simulated Windows throws when the program ends its process, so
// that a test sees the exit code and goes on.
#pragma once

namespace sim {

struct ProcessExit {
    int code;
};

}  // namespace sim
