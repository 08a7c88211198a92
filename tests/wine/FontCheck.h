// The fonts a dialog is drawn with: its own font as the template names it,
// its labels' texts within their places, and the system's caption fonts.
#pragma once

#include <windows.h>

#include "DialogTemplates.h"
#include "Probe.h"
#include "Report.h"

// Every static control of the template draws its text in the face and size
// that the template's FONT statement names, not in another face put in its
// place, and the text fits on one line within the control's width and
// height (converted to pixels inside the program's process).
void CheckLabelsFit(Case& result, Probe& probe, HWND dialog, const templates::Dialog& expected,
                    const char* face, int points);

// Marlett, whose glyphs are the caption's buttons, and the caption's own
// font are fonts of their own, not faces put in their place.
void CheckCaptionFonts(Case& result);
