// A window system with no windows, for the fuzz targets: boxes are counted
// and answered with OK, dialogs cannot be created, every control text set is
// read through once so that the sanitizers see a text that does not end.
#pragma once

#include <cstddef>

#include "ui/Toolkit.h"

namespace fuzz {

class QuietToolkit final : public ui::Toolkit {
public:
    std::size_t boxes() const { return m_boxes; }
    // Characters of every text shown, so that reading them is not optimised away.
    std::size_t textBytes() const { return m_textBytes; }

    void EnableControlContainer() override {}
    void Enable3dControlsStatic() override {}
    void SetMainWindow(ui::Dialog* dialog) override { m_main = dialog; }
    ui::Dialog* MainWindow() override { return m_main; }
    std::intptr_t RunModal(ui::Dialog&, ui::WindowHandle) override { return -1; }
    void EndDialog(ui::WindowHandle, std::intptr_t) override {}
    ui::WindowHandle GetDlgItem(ui::WindowHandle, int) override { return 0; }
    void SetDlgItemTextA(ui::WindowHandle, int, const char* text) override;
    int GetDlgItemTextA(ui::WindowHandle, int, char* buffer, int capacity) override {
        if (capacity > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    std::intptr_t SendMessageA(ui::WindowHandle, std::uint32_t, std::uintptr_t,
                               std::intptr_t) override {
        return 0;
    }
    int MessageBoxA(ui::WindowHandle, const char* text, const char* caption,
                    std::uint32_t style) override;
    ui::WindowHandle ActiveModalWindow() override { return 0; }
    const char* ModuleFileName() override { return "C:\\StaFwUpd\\StaFwUpd.exe"; }
    int LoadStringA(std::uint32_t, char* buffer, int capacity) override;
    ui::IconHandle LoadIconA(std::uint32_t id) override { return 0x1000 + id; }
    ui::MenuHandle GetSystemMenu(ui::WindowHandle, bool) override { return 0; }
    bool AppendMenuA(ui::MenuHandle, std::uint32_t, std::uintptr_t, const char*) override {
        return false;
    }
    bool IsIconic(ui::WindowHandle) override { return false; }
    ui::DcHandle BeginPaint(ui::WindowHandle) override { return 0; }
    void EndPaint(ui::WindowHandle) override {}
    int GetSystemMetrics(int) override { return 32; }
    ui::Rect GetClientRect(ui::WindowHandle) override { return {0, 0, 0, 0}; }
    bool DrawIcon(ui::DcHandle, int, int, ui::IconHandle) override { return false; }

private:
    ui::Dialog* m_main = nullptr;
    std::size_t m_boxes = 0;
    std::size_t m_textBytes = 0;
};

}  // namespace fuzz
