#include "TargetProcess.h"

#include <vector>

namespace {

constexpr UINT kKilledExitCode = 0xDEAD;

}  // namespace

TargetProcess::~TargetProcess() {
    Kill();
    if (m_info.hProcess != nullptr) {
        CloseHandle(m_info.hProcess);
        CloseHandle(m_info.hThread);
    }
}

bool TargetProcess::Start(const std::string& program, bool suspended) {
    // The program takes no command line; it gets its own quoted path only.
    std::string commandLine = "\"" + program + "\"";
    std::vector<char> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back('\0');
    std::string directory = program.substr(0, program.find_last_of('\\') + 1);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return CreateProcessA(program.c_str(), buffer.data(), nullptr, nullptr, FALSE,
                          suspended ? CREATE_SUSPENDED : 0, nullptr,
                          directory.empty() ? nullptr : directory.c_str(), &startup,
                          &m_info) != FALSE;
}

bool TargetProcess::Resume() {
    return m_info.hThread != nullptr && ResumeThread(m_info.hThread) != static_cast<DWORD>(-1);
}

bool TargetProcess::WaitForExit(DWORD timeoutMs, DWORD& exitCode) {
    if (m_info.hProcess == nullptr ||
        WaitForSingleObject(m_info.hProcess, timeoutMs) != WAIT_OBJECT_0) {
        return false;
    }
    return GetExitCodeProcess(m_info.hProcess, &exitCode) != FALSE;
}

bool TargetProcess::Kill() {
    if (m_info.hProcess == nullptr || WaitForSingleObject(m_info.hProcess, 0) == WAIT_OBJECT_0) {
        return false;
    }
    TerminateProcess(m_info.hProcess, kKilledExitCode);
    WaitForSingleObject(m_info.hProcess, INFINITE);
    return true;
}
