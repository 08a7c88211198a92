#include "ProgramRun.h"

#include "WindowQueries.h"

namespace {

constexpr DWORD kFocusTimeoutMs = 3000;

}  // namespace

std::string Beside(const std::string& program, const char* name) {
    return program.substr(0, program.find_last_of('\\') + 1) + name;
}

bool ProgramRun::Start(Case& result, bool suspended) {
    if (!result.Expect(m_probe.Open(), std::string("probe: ") + m_probe.error())) {
        return false;
    }
    return result.Expect(
        m_process.Start(m_program, suspended),
        "cannot start " + m_program + " (error " + std::to_string(GetLastError()) + ")");
}

bool ProgramRun::StartToMainDialog(Case& result) {
    if (!Start(result)) {
        return false;
    }
    m_main = WaitForDialog(result, kMainCaption, "the main dialog");
    return m_main != nullptr;
}

HWND ProgramRun::WaitForDialog(Case& result, const char* caption, const std::string& what,
                               DWORD timeoutMs) {
    HWND dialog = windows::WaitForVisibleDialog(m_process.id(), caption, timeoutMs);
    if (dialog == nullptr) {
        DWORD code = 0;
        result.Expect(false, what + " did not show; " +
                                 (m_process.WaitForExit(0, code)
                                      ? "the process ended with " + std::to_string(code)
                                      : windows::DescribeDialogs(m_process.id())));
    }
    return dialog;
}

HWND ProgramRun::Focus(Case& result, HWND anyWindowOfTheThread) {
    probe::Answer answer{};
    if (!result.Expect(m_probe.Ask(anyWindowOfTheThread, probe::Op::Focus, {}, answer),
                       std::string("focus: ") + m_probe.error())) {
        return nullptr;
    }
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(answer.values[0]));
}

bool ProgramRun::WaitForFocus(Case& result, HWND window, HWND control) {
    const DWORD start = GetTickCount();
    while (Focus(result, window) != control) {
        if (result.failed() || GetTickCount() - start >= kFocusTimeoutMs) {
            return result.Expect(false, "the focus did not move");
        }
        Sleep(50);
    }
    return true;
}

void ProgramRun::ExpectExit(Case& result, DWORD expected) {
    DWORD code = 0;
    if (result.Expect(m_process.WaitForExit(timeouts::kClose, code), "the process did not end")) {
        result.ExpectNumber("exit code", code, expected);
    }
}
