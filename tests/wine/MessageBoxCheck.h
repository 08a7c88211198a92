// The program's message boxes: waiting for the next one, checking its text,
// icon and buttons, and answering it.
#pragma once

#include <windows.h>

#include <string>

#include "ProgramRun.h"
#include "Report.h"

namespace boxes {

// The standard icons (IDI_*) a box can show, as the probe names them.
inline constexpr int kNoIcon = 0;
inline constexpr int kError = 32513;  // IDI_HAND
inline constexpr int kQuestion = 32514;
inline constexpr int kExclamation = 32515;

std::string IconName(int icon);

enum class Buttons { Ok, YesNo };

struct Expected {
    const char* text;
    int icon;
    Buttons buttons;
};

// Waits until the program shows a box (caption "StaFwUpd") and takes its
// messages, then checks it; answers the box, or nullptr when none showed.
HWND Expect(Case& result, ProgramRun& run, const std::string& what, const Expected& expected,
            DWORD timeoutMs = timeouts::kShow);
// Presses the box's button and waits until the box is gone.
bool Answer(Case& result, HWND box, int button, const std::string& what);

}  // namespace boxes
