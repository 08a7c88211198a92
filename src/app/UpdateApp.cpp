#include "app/UpdateApp.h"

#include "app/SingleInstance.h"
#include "app/UpdateDialog.h"
#include "ui/MessageBox.h"

namespace {
// What a modal run answers when its dialog cannot be created.
constexpr std::intptr_t kModalRunFailed = -1;
constexpr char kAnotherCopyRuns[] =
    "Another copy of this program is already running. Use that one, or close it first.";
}  // namespace

bool UpdateApp::InitInstance() {
    // Before anything opens the driver.
    if (app::AnotherCopyIsRunning(m_system)) {
        ui::AfxMessageBox(m_toolkit, kAnotherCopyRuns, ui::mb::Ok, 0);
        m_nExitCode = 1;
        return false;
    }
    m_toolkit.EnableControlContainer();
    m_toolkit.Enable3dControlsStatic();
    {
        UpdateDialog dialog(m_toolkit, m_system);
        m_toolkit.SetMainWindow(&dialog);
        // A main dialog that could not even be created is a failure the
        // caller must see, not a normal close.
        if (dialog.DoModal() == kModalRunFailed) {
            m_nExitCode = 1;
        }
        m_toolkit.SetMainWindow(nullptr);
    }
    // No message loop of our own: the application ends here.
    return false;
}
