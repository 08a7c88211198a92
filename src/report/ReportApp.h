// The report program's application object: runs the report dialog modally
// and lets the process end when it closes.
#pragma once

#include "report/ReportHost.h"
#include "sys/System.h"
#include "ui/WinApp.h"

namespace report {

class ReportApp : public ui::WinApp {
public:
    ReportApp(ui::Toolkit& toolkit, sys::System& system, ReportHost& host)
        : ui::WinApp(toolkit), m_system(system), m_host(host) {}

protected:
    bool InitInstance() override;

private:
    sys::System& m_system;
    ReportHost& m_host;
};

}  // namespace report
