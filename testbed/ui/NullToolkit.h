// Test double (not part of the program): a window system with no windows,
// for the doubles that need only a part of one. Each derives from it and
// overrides what it needs; the defaults:
//   - the start-up switches, EndDialog, SetDlgItemTextA and EndPaint do
//     nothing; GetDlgItemTextA reads an empty text;
//   - the main window is kept as set (none at first);
//   - no dialog can be created (RunModal answers -1), so there are no
//     controls, menus or windows: the handles answered are 0 and
//     SendMessageA, AppendMenuA, IsIconic and DrawIcon answer 0 or false;
//   - every message box answers IDOK at once; there is no modal window, and
//     no dialog of another process is shown; no message waits to be served;
//   - the program file is "C:\StaFwUpd\StaFwUpd.exe"; no string resource
//     exists (the buffer is left empty, the length is 0); icon `id` has the
//     handle kNullIconBase + id;
//   - system metrics are 0 and the client area is empty.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Toolkit.h"
#include "ui/UiValues.h"

namespace ui::headless {

inline constexpr IconHandle kNullIconBase = 0x1000;

class NullToolkit : public Toolkit {
public:
    void EnableControlContainer() override {}
    void Enable3dControlsStatic() override {}
    void SetMainWindow(Dialog* dialog) override { m_mainWindow = dialog; }
    Dialog* MainWindow() override { return m_mainWindow; }
    std::intptr_t RunModal(Dialog&, WindowHandle) override { return -1; }
    void EndDialog(WindowHandle, std::intptr_t) override {}
    WindowHandle GetDlgItem(WindowHandle, int) override { return 0; }
    void SetDlgItemTextA(WindowHandle, int, const char*) override {}
    int GetDlgItemTextA(WindowHandle, int, char* buffer, int capacity) override {
        if (capacity > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    std::intptr_t SendMessageA(WindowHandle, std::uint32_t, std::uintptr_t,
                               std::intptr_t) override {
        return 0;
    }
    int MessageBoxA(WindowHandle, const char*, const char*, std::uint32_t) override {
        return kIdOk;
    }
    WindowHandle ActiveModalWindow() override { return 0; }
    bool IsDialogShown(const char*) override { return false; }
    void ServeWhileBusy() override {}
    const char* ModuleFileName() override { return "C:\\StaFwUpd\\StaFwUpd.exe"; }
    int LoadStringA(std::uint32_t, char* buffer, int capacity) override {
        if (capacity > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    IconHandle LoadIconA(std::uint32_t id) override { return kNullIconBase + id; }
    MenuHandle GetSystemMenu(WindowHandle, bool) override { return 0; }
    bool AppendMenuA(MenuHandle, std::uint32_t, std::uintptr_t, const char*) override {
        return false;
    }
    bool IsIconic(WindowHandle) override { return false; }
    DcHandle BeginPaint(WindowHandle) override { return 0; }
    void EndPaint(WindowHandle) override {}
    int GetSystemMetrics(int) override { return 0; }
    Rect GetClientRect(WindowHandle) override { return {}; }
    bool DrawIcon(DcHandle, int, int, IconHandle) override { return false; }

protected:
    ~NullToolkit() = default;

private:
    Dialog* m_mainWindow = nullptr;
};

}  // namespace ui::headless
