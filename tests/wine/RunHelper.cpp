// scripts/run's hands under Xvfb, where nobody can press a button, for
// StaFwUpd.exe and for StaFwRpt.exe (the program: the one whose main dialog
// or box is on screen):
//   run-helper.exe wait                 waits until the program shows its main
//                                       dialog or a message box, and hands it
//                                       the foreground as the shell does
//   run-helper.exe show CAPTION [TEXT]  waits until it shows the dialog with
//                                       that caption (a box: with that text)
//   run-helper.exe press CAPTION BUTTON presses the button with that text
//                                       ("&Update", "Continue", "OK") on it
//   run-helper.exe bar FROM             waits until the main dialog's bar
//                                       stands at FROM or beyond (PBM_GETPOS,
//                                       which the dialog answers through a
//                                       download) and prints where it stands
//   run-helper.exe dismiss              closes the dialog on top the way a
//                                       user would ("No" or "OK" on a box,
//                                       "&Close" on the main dialog), and
//                                       waits for what comes next
//   run-helper.exe close                dismisses one dialog after another
//                                       until the program has ended
// A dialog that shows is printed with its caption (a box: and its text, on
// one line).
// Each answers 0 when done, 1 when it could not be done (and prints what is
// on screen), and dismiss 3 when the program has ended.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProgramTexts.h"
#include "WindowQueries.h"
#include "res/StaFwRptResource.h"
#include "res/resource.h"

namespace {

constexpr char kReportBoxCaption[] = "StaFwRpt";
constexpr char kDialogClass[] = "#32770";
constexpr char kButtonClass[] = "Button";
// Long enough for a whole download on a slow card.
constexpr DWORD kWaitMs = 120000;
constexpr DWORD kPollMs = 100;
// Another dialog that takes input this long is not a passing one: what was
// waited for is not coming.
constexpr DWORD kOtherDialogMs = 1500;
// Time to paint after a window shows, before its picture is taken.
constexpr DWORD kPaintMs = 500;
// A box keeps its text in this static control.
constexpr int kBoxTextId = 0xFFFF;
constexpr int kEnded = 3;

std::string Caption(HWND window) {
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof caption);
    return caption;
}

// "CAPTION", and for a box: saying "TEXT".
std::string Describe(HWND dialog) {
    const std::string caption = Caption(dialog);
    std::string description = "\"" + caption + "\"";
    if (HWND text = GetDlgItem(dialog, kBoxTextId);
        (caption == kBoxCaption || caption == kReportBoxCaption) && text != nullptr) {
        // On one line, as a script reads it.
        std::string said = windows::Text(text);
        for (char& c : said) {
            c = c == '\n' ? ' ' : c;
        }
        said.erase(std::remove(said.begin(), said.end(), '\r'), said.end());
        description += " saying \"" + said + "\"";
    }
    return description;
}

struct Search {
    std::vector<HWND> found;
};

BOOL CALLBACK CollectProgramWindow(HWND window, LPARAM context) {
    if (IsWindowVisible(window) && windows::ClassName(window) == kDialogClass) {
        const std::string caption = Caption(window);
        if (caption == kMainCaption || caption == kBoxCaption || caption == kReportCaption ||
            caption == kReportBoxCaption) {
            reinterpret_cast<Search*>(context)->found.push_back(window);
        }
    }
    return TRUE;
}

bool IsMainDialog(HWND dialog) {
    const std::string caption = Caption(dialog);
    return caption == kMainCaption || caption == kReportCaption;
}

// The process of the program under run: the owner of its main dialog or of
// one of its boxes; 0 when none is on screen.
DWORD ProgramProcess(HWND* shown) {
    Search search;
    EnumWindows(CollectProgramWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found.empty()) {
        return 0;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(search.found.front(), &process);
    if (shown != nullptr) {
        *shown = search.found.front();
    }
    return process;
}

// The program under run, followed until it ends.
class Program {
public:
    Program() = default;
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() {
        if (m_handle != nullptr) {
            CloseHandle(m_handle);
        }
    }

    // Waits until the program has a window on screen.
    bool Find() {
        const DWORD start = GetTickCount();
        while ((m_process = ProgramProcess(nullptr)) == 0) {
            if (GetTickCount() - start >= kWaitMs) {
                std::printf("nothing of the program showed\n");
                return false;
            }
            Sleep(kPollMs);
        }
        m_handle = OpenProcess(SYNCHRONIZE, FALSE, m_process);
        if (m_handle == nullptr) {
            std::printf("cannot follow the program\n");
            return false;
        }
        return true;
    }

    DWORD process() const { return m_process; }
    // Waits up to waitMs for the end.
    bool Ended(DWORD waitMs) const {
        return WaitForSingleObject(m_handle, waitMs) == WAIT_OBJECT_0;
    }

    // The visible dialog that takes input, a box or the Warning dialog
    // before the main dialog; nullptr when there is none.
    HWND Top() const {
        HWND top = nullptr;
        for (HWND dialog : windows::Dialogs(m_process)) {
            if (!IsWindowVisible(dialog) || !IsWindowEnabled(dialog)) {
                continue;
            }
            if (top == nullptr || IsMainDialog(top)) {
                top = dialog;
            }
        }
        return top;
    }

private:
    DWORD m_process = 0;
    HANDLE m_handle = nullptr;
};

// The visible dialog of the process with that caption and, when text is
// given, a box saying it; nullptr when there is none.
HWND FindDialog(DWORD process, const char* caption, const char* text) {
    for (HWND dialog : windows::Dialogs(process)) {
        if (!IsWindowVisible(dialog) || Caption(dialog) != caption) {
            continue;
        }
        if (text == nullptr) {
            return dialog;
        }
        if (HWND boxText = GetDlgItem(dialog, kBoxTextId);
            boxText != nullptr && windows::Text(boxText) == text) {
            return dialog;
        }
    }
    return nullptr;
}

// Waits for that dialog; gives up early when the program ends or another
// dialog than the main one stays on top.
HWND WaitForDialog(const Program& program, const char* caption, const char* text) {
    const std::string wanted =
        "\"" + std::string(caption) + "\"" + (text ? " saying \"" + std::string(text) + "\"" : "");
    const DWORD start = GetTickCount();
    HWND other = nullptr;
    DWORD otherSince = 0;
    for (;;) {
        if (HWND dialog = FindDialog(program.process(), caption, text); dialog != nullptr) {
            return dialog;
        }
        if (program.Ended(0)) {
            std::printf("%s did not show: the program has ended\n", wanted.c_str());
            return nullptr;
        }
        const DWORD now = GetTickCount();
        HWND top = program.Top();
        if (top == nullptr || IsMainDialog(top)) {
            other = nullptr;
        } else if (top != other) {
            other = top;
            otherSince = now;
        } else if (now - otherSince >= kOtherDialogMs) {
            std::printf("%s did not show; on top: %s\n", wanted.c_str(), Describe(top).c_str());
            return nullptr;
        }
        if (now - start >= kWaitMs) {
            std::printf("%s did not show; %s\n", wanted.c_str(),
                        windows::DescribeDialogs(program.process()).c_str());
            return nullptr;
        }
        Sleep(kPollMs);
    }
}

// The program found, then its dialog with that caption (and text) once it
// shows; nullptr, after saying why, when either is not there.
HWND FoundDialog(Program& program, const char* caption, const char* text) {
    return program.Find() ? WaitForDialog(program, caption, text) : nullptr;
}

// Windows hands the foreground to a program that the user starts, so that
// its first dialog comes up active. Under the Wine desktop the desktop
// window holds it instead: a dialog that sets its focus while it
// initialises (as the library's dialogs do) is activated within its own
// thread while another thread is in the foreground, and is drawn inactive;
// the foreground that reaches it afterwards finds it active already and
// leaves its caption so. The foreground goes to the desktop and then to
// the dialog, as it does when a user starts the program from the shell.
// The dialog's thread takes its part of each change in turn: the second
// only once it has let go of its activation.
void HandForeground(HWND dialog) {
    const DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
    const auto active = [thread] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        return GetGUIThreadInfo(thread, &info) ? info.hwndActive : nullptr;
    };
    SetForegroundWindow(GetDesktopWindow());
    const DWORD start = GetTickCount();
    while (active() == dialog && GetTickCount() - start < kOtherDialogMs) {
        Sleep(kPollMs / 10);
    }
    SetForegroundWindow(dialog);
}

int Wait() {
    HWND shown = nullptr;
    const DWORD start = GetTickCount();
    while (ProgramProcess(&shown) == 0) {
        if (GetTickCount() - start >= kWaitMs) {
            std::printf("nothing of the program showed\n");
            return 1;
        }
        Sleep(kPollMs);
    }
    // Once it has shown and activated itself, as the shell's hand-over
    // comes after the program's own start.
    Sleep(kPaintMs);
    HandForeground(shown);
    Sleep(kPaintMs);
    std::printf("shown: %s\n", Describe(shown).c_str());
    return 0;
}

int Show(const char* caption, const char* text) {
    Program program;
    HWND dialog = FoundDialog(program, caption, text);
    if (dialog == nullptr) {
        return 1;
    }
    Sleep(kPaintMs);
    std::printf("shown: %s\n", Describe(dialog).c_str());
    return 0;
}

int Press(const char* caption, const char* button) {
    Program program;
    HWND dialog = FoundDialog(program, caption, nullptr);
    if (dialog == nullptr) {
        return 1;
    }
    HWND control = windows::FindChild(dialog, kButtonClass, button);
    if (control == nullptr) {
        std::printf("\"%s\" has no button \"%s\"\n", caption, button);
        return 1;
    }
    if (!windows::PressButton(dialog, GetDlgCtrlID(control))) {
        std::printf("cannot press \"%s\" on \"%s\"\n", button, caption);
        return 1;
    }
    std::printf("pressed: \"%s\" on \"%s\"\n", button, caption);
    return 0;
}

int Bar(int from) {
    Program program;
    HWND dialog = FoundDialog(program, kMainCaption, nullptr);
    if (dialog == nullptr) {
        return 1;
    }
    HWND bar = GetDlgItem(dialog, IDC_PROGRESS);
    const DWORD start = GetTickCount();
    for (;;) {
        DWORD_PTR position = 0;
        if (windows::AskUnlessHung(bar, PBM_GETPOS, 0, 0, position) &&
            static_cast<int>(position) >= from) {
            std::printf("bar: %d\n", static_cast<int>(position));
            return 0;
        }
        // A box ends the download: the bar will not move on.
        if (HWND box = FindDialog(program.process(), kBoxCaption, nullptr); box != nullptr) {
            std::printf("the bar did not reach %d: %s\n", from, Describe(box).c_str());
            return 1;
        }
        if (GetTickCount() - start >= kWaitMs) {
            std::printf("the bar did not reach %d\n", from);
            return 1;
        }
        Sleep(kPollMs);
    }
}

// The button a user takes to get out of a dialog without changing anything.
void Dismiss(HWND dialog) {
    if (Caption(dialog) == kMainCaption) {
        windows::PressButton(dialog, IDC_CLOSE);
        return;
    }
    if (Caption(dialog) == kReportCaption) {
        windows::PressButton(dialog, IDC_REPORT_CLOSE);
        return;
    }
    for (int id : {IDNO, IDOK, IDCANCEL}) {
        if (GetDlgItem(dialog, id) != nullptr) {
            windows::PressButton(dialog, id);
            return;
        }
    }
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
}

// Dismisses the dialog on top, then waits until another one is on top or
// the program has ended: one box may follow another with nothing on
// screen in between.
int DismissOne() {
    Program program;
    if (!program.Find()) {
        return 1;
    }
    HWND top = program.Top();
    if (top == nullptr) {
        std::printf("no dialog of the program takes input\n");
        return 1;
    }
    std::printf("dismissed: %s\n", Describe(top).c_str());
    Dismiss(top);
    const DWORD start = GetTickCount();
    for (;;) {
        if (program.Ended(kPollMs)) {
            std::printf("the program has ended\n");
            return kEnded;
        }
        if (HWND next = program.Top(); next != nullptr && next != top) {
            Sleep(kPaintMs);
            std::printf("shown: %s\n", Describe(next).c_str());
            return 0;
        }
        if (GetTickCount() - start >= kWaitMs) {
            std::printf("the program neither ended nor showed another dialog; %s\n",
                        windows::DescribeDialogs(program.process()).c_str());
            return 1;
        }
    }
}

int Close() {
    if (ProgramProcess(nullptr) == 0) {
        return 0;
    }
    Program program;
    if (!program.Find()) {
        return 1;
    }
    const DWORD start = GetTickCount();
    while (!program.Ended(kPollMs * 3)) {
        if (GetTickCount() - start >= kWaitMs) {
            std::printf("the program did not close\n");
            return 1;
        }
        if (HWND top = program.Top(); top != nullptr) {
            Dismiss(top);
        }
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: run-helper.exe wait | show CAPTION [TEXT] | press CAPTION BUTTON |\n"
                 "                      bar FROM | dismiss | close\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc >= 2 ? argv[1] : "";
    if (command == "wait" && argc == 2) {
        return Wait();
    }
    if (command == "show" && (argc == 3 || argc == 4)) {
        return Show(argv[2], argc == 4 ? argv[3] : nullptr);
    }
    if (command == "press" && argc == 4) {
        return Press(argv[2], argv[3]);
    }
    if (command == "bar" && argc == 3) {
        return Bar(std::atoi(argv[2]));
    }
    if (command == "dismiss" && argc == 2) {
        return DismissOne();
    }
    if (command == "close" && argc == 2) {
        return Close();
    }
    return Usage();
}
