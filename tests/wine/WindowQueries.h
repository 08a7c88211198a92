// Looking at the windows of another process from outside: texts through
// WM_GETTEXT (GetWindowTextA gives another process's creation text), class
// names, styles and places.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace windows {

// How long the cases wait before they look again at a window or a program
// they wait for.
inline constexpr DWORD kPollMs = 50;

// Sends the message as another program would, with the time after which
// Windows takes a thread that takes no message for hung (5 s); false when
// the window's thread was taken for hung or did not answer in that time.
bool AskUnlessHung(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer);

// A control's or window's current text.
std::string Text(HWND window);
std::string ClassName(HWND window);
// The child windows in their Z (tab) order.
std::vector<HWND> Children(HWND parent);
// The child with the given class and text, or nullptr.
HWND FindChild(HWND parent, const char* className, const char* text);
// The window's rectangle in the client coordinates of its parent.
RECT RectInParent(HWND window);

// The dialogs and boxes ("#32770") of a process.
std::vector<HWND> Dialogs(DWORD process);
// The first visible dialog of the process with that caption, or nullptr.
HWND VisibleDialog(DWORD process, const char* caption);
// Waits until such a dialog shows, or answers nullptr after the timeout.
HWND WaitForVisibleDialog(DWORD process, const char* caption, DWORD timeoutMs);
// What the process shows now: each visible dialog's caption and, for a
// message box, its text. For findings when something else than expected
// came up.
std::string DescribeDialogs(DWORD process);
// Waits until the window's thread takes a message sent to it, hung or not.
bool WaitUntilAnswering(HWND window, DWORD timeoutMs);
// Waits until the window is gone.
bool WaitUntilGone(HWND window, DWORD timeoutMs);

// Presses a button by the notification it sends to its dialog.
bool PressButton(HWND dialog, int id);
// A key press as the keyboard would deliver it to that window; false when
// not even the key-down could be posted.
bool PostKey(HWND window, WORD key);

}  // namespace windows
