#include "report/ReportApp.h"

#include "report/ReportDialog.h"

namespace report {
namespace {
// What a modal run answers when its dialog cannot be created.
constexpr std::intptr_t kModalRunFailed = -1;
}  // namespace

bool ReportApp::InitInstance() {
    m_toolkit.EnableControlContainer();
    m_toolkit.Enable3dControlsStatic();
    ReportDialog dialog(m_toolkit, m_system, m_host);
    m_toolkit.SetMainWindow(&dialog);
    if (dialog.DoModal() == kModalRunFailed) {
        m_nExitCode = 1;
    }
    m_toolkit.SetMainWindow(nullptr);
    return false;
}

}  // namespace report
