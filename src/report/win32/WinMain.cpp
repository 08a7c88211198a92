// The report program's entry point: the application on the real Win32
// backends.
#include <windows.h>

#include "report/ReportApp.h"
#include "report/win32/Win32ReportHost.h"
#include "sys/win32/Win32System.h"
#include "ui/win32/Win32Toolkit.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ui::win32::Win32Toolkit toolkit;
    sys::win32::Win32System system;
    report::win32::Win32ReportHost host;
    report::ReportApp app(toolkit, system, host);
    return app.Run();
}
