// Programs of the Linux host, run from inside the prefix: real X input
// (xdotool) and pictures of the screen (ImageMagick's import). Wine starts
// an ELF file given to CreateProcess as a process of the host, which it
// cannot wait for: the command writes its exit status into a file when it
// is done.
#pragma once

#include <windows.h>

#include <string>

namespace host {

// Runs `command` with /bin/sh (no double quotes in it) and answers its exit
// status, or -1 when it did not finish within the time.
int Run(const std::string& command, DWORD timeoutMs);

// A real click of the left button at a point of the screen: with no window
// manager and the Wine desktop at the X screen's origin, screen and X
// coordinates agree.
bool Click(POINT at);

// A picture of a part of the screen, saved as NAME.png in the folder that
// WINE_TEST_PICTURES names (a path of the host); false without one.
bool Picture(const RECT& part, const std::string& name);

}  // namespace host
