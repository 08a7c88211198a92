// What one update of the stress must come to, worked out from its plan:
// press by press, the requests handed to the driver (the failing one last),
// the boxes in order, where the progress bar stays; whether the update
// succeeded; and the image and flash it leaves, by the independent
// expected flash.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ExpectedCardFlash.h"
#include "stress/UpdatePlan.h"

namespace stress {

struct ExpectedBox {
    std::string text;
    std::uint32_t style;  // as shown
};

struct ExpectedPress {
    std::vector<std::uint32_t> oids;
    std::vector<ExpectedBox> boxes;
    int position = 0;  // the bar once the press is over
    bool succeeded = false;
    std::string end;  // how the press ended, for the summary
};

struct ExpectedUpdate {
    // The presses the program runs: a success ends the process.
    std::vector<ExpectedPress> presses;
    bool succeeded = false;
    // What the card did, whether or not its answer reached the program
    // whole: end requests it accepted, and whether it took an apply.
    std::uint32_t downloadsEnded = 0;
    bool cardApplied = false;
    // The image's bytes with every plugging of the update over them, and
    // the stamp.
    std::unique_ptr<reference::ExpectedCardFlash> plugged;
};

ExpectedUpdate Expect(const UpdatePlan& plan);

}  // namespace stress
