// One run of StaFwUpd.exe driven by a case: the process, the probe inside
// it, and its main dialog once that shows.
#pragma once

#include <windows.h>

#include <string>

#include "Probe.h"
#include "ProgramTexts.h"
#include "Report.h"
#include "TargetProcess.h"

namespace timeouts {
// Long enough for a loaded machine; a passing case does not wait for them.
inline constexpr DWORD kShow = 20000;
inline constexpr DWORD kClose = 10000;
// What follows a download: a real card's takes tens of seconds.
inline constexpr DWORD kDownload = 180000;
}  // namespace timeouts

// A program in the folder of another: its path with the file name replaced
// (the card report beside the updater).
std::string Beside(const std::string& program, const char* name);

class ProgramRun {
public:
    explicit ProgramRun(const std::string& program) : m_program(program) {}

    // Starts the program and opens the probe; findings go to the case. A
    // suspended one runs once process().Resume() is called.
    bool Start(Case& result, bool suspended = false);
    // Starts the program and waits until its main dialog shows.
    bool StartToMainDialog(Case& result);

    // The focus window of the program's thread, from inside; nullptr if none.
    HWND Focus(Case& result, HWND anyWindowOfTheThread);
    // Waits until the focus is on the window.
    bool WaitForFocus(Case& result, HWND window, HWND control);
    // Waits until a dialog with that caption shows; when none does, the
    // finding says what the program showed instead, or how it ended.
    HWND WaitForDialog(Case& result, const char* caption, const std::string& what,
                       DWORD timeoutMs = timeouts::kShow);
    // Waits for the end of the process and checks its exit code.
    void ExpectExit(Case& result, DWORD expected);

    TargetProcess& process() { return m_process; }
    Probe& probe() { return m_probe; }
    HWND mainDialog() const { return m_main; }

private:
    std::string m_program;
    TargetProcess m_process;
    Probe m_probe;
    HWND m_main = nullptr;
};
