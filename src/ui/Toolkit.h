// The class-library seam: what the dialog classes need of a windowing
// system. One backend drives real Win32 windows, the other is headless and
// records what was shown for the native tests.
#pragma once

#include <cstdint>

#include "ui/UiValues.h"

namespace ui {

class Dialog;

class Toolkit {
public:
    // Library start-up switches (control container, three-dimensional controls).
    virtual void EnableControlContainer() = 0;
    virtual void Enable3dControlsStatic() = 0;

    // The application's main window: the owner of dialogs and boxes that
    // were given no parent.
    virtual void SetMainWindow(Dialog* dialog) = 0;
    virtual Dialog* MainWindow() = 0;

    // Runs the dialog's template modally, owned by `owner` (0: none). The
    // backend attaches the window to the dialog, hands it every message
    // through Dialog::Dispatch, centres it after initialisation when its
    // template sits at 0,0, and answers the EndDialog result (-1 when the
    // dialog could not be created).
    virtual std::intptr_t RunModal(Dialog& dialog, WindowHandle owner) = 0;
    virtual void EndDialog(WindowHandle dialog, std::intptr_t result) = 0;

    virtual WindowHandle GetDlgItem(WindowHandle dialog, int itemId) = 0;
    virtual void SetDlgItemTextA(WindowHandle dialog, int itemId, const char* text) = 0;
    // Copies the control's text, cut to capacity - 1 characters, and its
    // zero into buffer; answers the characters copied (0 without a control).
    virtual int GetDlgItemTextA(WindowHandle dialog, int itemId, char* buffer, int capacity) = 0;
    virtual std::intptr_t SendMessageA(WindowHandle window, std::uint32_t message,
                                       std::uintptr_t wParam, std::intptr_t lParam) = 0;

    // A plain modal box: the caller has settled text, caption and style.
    virtual int MessageBoxA(WindowHandle owner, const char* text, const char* caption,
                            std::uint32_t style) = 0;
    // The owner the library gives its own boxes: the innermost modal window.
    virtual WindowHandle ActiveModalWindow() = 0;
    // Whether a top-level dialog with this caption is on screen, this
    // process's or another's.
    virtual bool IsDialogShown(const char* caption) = 0;

    // Lets the thread be seen to take its messages while a long command
    // keeps it from its message loop, and handles none of the user's: the
    // messages that other threads and programs send are answered and the
    // windows repainted, and the user's input queued meanwhile (keys, mouse,
    // non-client mouse) is dropped, never to be carried out. Nothing else
    // is dispatched.
    virtual void ServeWhileBusy() = 0;

    // The program file's full path; the application title derives from it.
    virtual const char* ModuleFileName() = 0;
    // Copies string resource `id` into buffer; answers its length, 0 when missing.
    virtual int LoadStringA(std::uint32_t id, char* buffer, int capacity) = 0;
    virtual IconHandle LoadIconA(std::uint32_t id) = 0;

    virtual MenuHandle GetSystemMenu(WindowHandle window, bool revert) = 0;
    virtual bool AppendMenuA(MenuHandle menu, std::uint32_t flags, std::uintptr_t itemId,
                             const char* text) = 0;

    // Painting while minimised.
    virtual bool IsIconic(WindowHandle window) = 0;
    virtual DcHandle BeginPaint(WindowHandle window) = 0;
    virtual void EndPaint(WindowHandle window) = 0;
    virtual int GetSystemMetrics(int index) = 0;
    virtual Rect GetClientRect(WindowHandle window) = 0;
    virtual bool DrawIcon(DcHandle dc, int x, int y, IconHandle icon) = 0;

protected:
    ~Toolkit() = default;
};

}  // namespace ui
