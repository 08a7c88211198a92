// How a message box answers: its buttons by style, and the answer a way of
// closing it gives, by the rules of the Windows message box.
#pragma once

#include <cstdint>
#include <span>

#include "testbed/ui/Script.h"

namespace ui::headless {

// The buttons a style shows, left to right.
std::span<const int> BoxButtons(std::uint32_t style);

struct BoxOutcome {
    int answer;
    bool possible;  // false: the box has no such way out; `answer` is its default button
};

BoxOutcome CloseBox(std::uint32_t style, const BoxAction& action);

// What the headless window system does with a box the test did not script:
// Escape where the box takes it, else its default button.
BoxOutcome CloseUnscriptedBox(std::uint32_t style);

}  // namespace ui::headless
