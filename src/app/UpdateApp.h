// The application object: runs the main dialog modally and lets the
// process end when it closes.
#pragma once

#include "sys/System.h"
#include "ui/WinApp.h"

class UpdateApp : public ui::WinApp {
public:
    UpdateApp(ui::Toolkit& toolkit, sys::System& system) : ui::WinApp(toolkit), m_system(system) {}

protected:
    bool InitInstance() override;

private:
    void WaitForTheRunningCopysDialog(const char* caption);

    sys::System& m_system;
};
