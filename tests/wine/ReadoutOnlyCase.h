// A case after which the card must have received the readout alone: the
// program started to its main dialog, the case's own steps there, then the
// common end: "&Close", the program's end with 0, and the card's requests
// on the Windows 2000 path. Nothing of it runs when the dialog never shows.
#pragma once

#include <functional>
#include <string>

#include "ProgramRun.h"
#include "Report.h"

void RunReadoutOnlyCase(Case& result, const std::string& program,
                        const std::function<void(ProgramRun& run, HWND main)>& steps);
