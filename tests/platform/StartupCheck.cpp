// The program's start-up (src/program/win32/ProcessStart.cpp) on its own, seen
// in the exit code:
//   platform-startup.exe             runs the static constructors, catches
//                                    a C++ exception, registers an exit
//                                    handler and returns; the handler ends
//                                    the process with kHandlerExit plus
//                                    the failed checks' bits
//   platform-startup.exe return N    WinMain returns N, which must become
//                                    the exit code
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <exception>

namespace {

constexpr int kConstructorsNotRun = 1;
constexpr int kExceptionNotCaught = 2;
constexpr int kHandlerExit = 100;
// A throw that finds no handler (the unwinding tables not registered) ends
// up in std::terminate: it says so rather than aborting with a box.
constexpr int kTerminated = 90;
constexpr int kReturnedByWinMain = 1;

int g_failures = 0;

// Set by a constructor that cannot run at compile time.
DWORD g_constructorThread = 0;
struct StaticObject {
    StaticObject() { g_constructorThread = GetCurrentThreadId(); }
};
StaticObject g_staticObject;

[[gnu::noinline]] void Throw(int value) {
    throw value;
}

void __cdecl AtExit() {
    std::_Exit(kHandlerExit + g_failures);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // The start-up hands WinMain no command line; the test's is the
    // process's.
    if (const char* requested = std::strstr(GetCommandLineA(), " return ")) {
        return std::atoi(requested + std::strlen(" return "));
    }
    std::set_terminate([] { std::_Exit(kTerminated); });
    if (g_constructorThread != GetCurrentThreadId()) {
        g_failures |= kConstructorsNotRun;
    }
    try {
        Throw(7);
        g_failures |= kExceptionNotCaught;
    } catch (int value) {
        if (value != 7) {
            g_failures |= kExceptionNotCaught;
        }
    }
    std::atexit(AtExit);
    return kReturnedByWinMain;
}
