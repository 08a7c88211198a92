// One run of the program under test, started by this test program.
#pragma once

#include <windows.h>

#include <string>

class TargetProcess {
public:
    TargetProcess() = default;
    TargetProcess(const TargetProcess&) = delete;
    TargetProcess& operator=(const TargetProcess&) = delete;
    // A run still going when its case is over is ended, so that it cannot
    // disturb the next case.
    ~TargetProcess();

    // A suspended start runs nothing until Resume: copies meant to start at
    // the same moment are created first, then resumed one right after the
    // other.
    bool Start(const std::string& program, bool suspended = false);
    bool Resume();
    DWORD id() const { return m_info.dwProcessId; }
    // Waits for the end of the process; false when it is still running.
    bool WaitForExit(DWORD timeoutMs, DWORD& exitCode);
    // Ends the process at once; answers whether it was still running.
    bool Kill();

private:
    PROCESS_INFORMATION m_info{};
};
