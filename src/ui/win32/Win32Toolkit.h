// The class-library seam on real Win32 windows: modal dialogs on the
// program's own resource templates, message boxes, menus, icons, painting.
#pragma once

#include <windows.h>

#include "ui/Toolkit.h"
#include "ui/win32/ModalStack.h"

namespace ui::win32 {

class Win32Toolkit final : public Toolkit {
public:
    // Registers the common-controls classes (the progress bar), which the
    // templates use, before any dialog is created.
    Win32Toolkit();

    void EnableControlContainer() override;
    void Enable3dControlsStatic() override;

    void SetMainWindow(Dialog* dialog) override { m_mainWindow = dialog; }
    Dialog* MainWindow() override { return m_mainWindow; }

    std::intptr_t RunModal(Dialog& dialog, WindowHandle owner) override;
    void EndDialog(WindowHandle dialog, std::intptr_t result) override;

    WindowHandle GetDlgItem(WindowHandle dialog, int itemId) override;
    void SetDlgItemTextA(WindowHandle dialog, int itemId, const char* text) override;
    int GetDlgItemTextA(WindowHandle dialog, int itemId, char* buffer, int capacity) override;
    std::intptr_t SendMessageA(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) override;

    int MessageBoxA(WindowHandle owner, const char* text, const char* caption,
                    std::uint32_t style) override;
    WindowHandle ActiveModalWindow() override { return m_modal.Innermost(); }
    bool IsDialogShown(const char* caption) override;

    void ServeWhileBusy() override;

    const char* ModuleFileName() override { return m_moduleFileName; }
    int LoadStringA(std::uint32_t id, char* buffer, int capacity) override;
    IconHandle LoadIconA(std::uint32_t id) override;

    MenuHandle GetSystemMenu(WindowHandle window, bool revert) override;
    bool AppendMenuA(MenuHandle menu, std::uint32_t flags, std::uintptr_t itemId,
                     const char* text) override;

    bool IsIconic(WindowHandle window) override;
    DcHandle BeginPaint(WindowHandle window) override;
    void EndPaint(WindowHandle window) override;
    int GetSystemMetrics(int index) override;
    Rect GetClientRect(WindowHandle window) override;
    bool DrawIcon(DcHandle dc, int x, int y, IconHandle icon) override;

private:
    // The library centres only dialogs whose template sits at 0,0.
    bool TemplateAtOrigin(int templateId) const;

    HINSTANCE m_instance;
    char m_moduleFileName[MAX_PATH] = {};
    Dialog* m_mainWindow = nullptr;
    ModalStack m_modal;
    // One paint at a time on the one thread; EndPaint needs what BeginPaint filled.
    HWND m_paintWindow = nullptr;
    PAINTSTRUCT m_paint = {};
};

}  // namespace ui::win32
