// The process's entry point, in place of MinGW's C run-time start-up
// (crt2.o). That start-up parses a command line the program does not take,
// installs TLS callbacks, pseudo-relocations and an exception filter, and
// imports msvcrt.dll's start-up internals for it; none of that is needed to
// run WinMain, and what is needed is done here with functions that Windows
// 95 and NT 4.0 provide. GCC's own crtbegin.o/crtend.o stay linked (see
// StartFiles.gcc, a GCC specs file): they register the exception-unwinding
// tables of a program of ours that throws (the platform checks' start-up
// program does); the product is built without exceptions and has none.
#include <windows.h>

#include <cstdlib>

extern "C" {
// libgcc/MinGW's __main: runs the static constructors (crtend.o's table
// registration among them) and registers the destructors with atexit.
void RunStaticConstructors() asm("___main");
// msvcrt.dll's __set_app_type: the kind of program, for where the run time
// shows its fatal messages (a box rather than a console that a GUI program
// lacks).
void __cdecl SetAppType(int type) asm("___set_app_type");

// atexit comes with crt2.o; without it, registrations go straight to
// msvcrt.dll's table, which its exit runs.
int __cdecl atexit(void(__cdecl* function)()) {
    return _onexit(reinterpret_cast<_onexit_t>(function)) != nullptr ? 0 : -1;
}
}

namespace {
constexpr int kGuiApp = 2;  // msvcrt's _GUI_APP
}

// Windows enters with a stack aligned to 4 bytes only.
extern "C" [[noreturn]] __attribute__((force_align_arg_pointer)) void ProcessStart() {
    SetAppType(kGuiApp);
    RunStaticConstructors();
    // The program takes no command line.
    char noArguments[] = "";
    std::exit(WinMain(GetModuleHandleA(nullptr), nullptr, noArguments, SW_SHOWDEFAULT));
}
