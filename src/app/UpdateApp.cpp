#include "app/UpdateApp.h"

#include "app/UpdateDialog.h"
#include "program/SingleInstance.h"
#include "res/StaFwRptResource.h"
#include "res/resource.h"
#include "ui/MessageBox.h"

namespace {
// What a modal run answers when its dialog cannot be created.
constexpr std::intptr_t kModalRunFailed = -1;
constexpr char kAnotherCopyRuns[] =
    "Another copy of this program is already running. Use that one, or close it first.";
// The report lets the card go once it has read it.
constexpr char kReportReadsTheCard[] =
    "StaFwRpt.exe is reading the card: nothing was sent to it. Start this program again once "
    "the report shows the card.";
// How long a second copy waits for the running copy's main dialog, and how
// often it looks.
constexpr std::uint32_t kRunningCopyWaitMs = 3000;
constexpr std::uint32_t kRunningCopyPollMs = 50;
}  // namespace

// A running copy that is still starting shows its main dialog after this
// copy's box, and the dialog would take the foreground and hide the box
// behind it, leaving this process on screen nowhere. So the box waits for
// that dialog (the report's, when the report holds the card), a few seconds
// at most (a copy that stops at a box of its own never shows it), and then
// asks for the foreground itself.
void UpdateApp::WaitForTheRunningCopysDialog(const char* caption) {
    for (std::uint32_t waited = 0; waited < kRunningCopyWaitMs && !m_toolkit.IsDialogShown(caption);
         waited += kRunningCopyPollMs) {
        m_system.Sleep(kRunningCopyPollMs);
    }
}

bool UpdateApp::InitInstance() {
    // Before anything opens the driver.
    if (const program::OtherCopy other = program::AnotherCopyIsRunning(m_system); other.running) {
        const bool report = other.holder == program::CardHolder::Report;
        // The report's dialog, too, comes once it has read the card.
        WaitForTheRunningCopysDialog(report ? REPORT_DIALOG_CAPTION : MAIN_DIALOG_CAPTION);
        // An OK box (MB_OK is 0) that asks for the foreground.
        ui::AfxMessageBox(m_toolkit, report ? kReportReadsTheCard : kAnotherCopyRuns,
                          ui::mb::SetForeground, 0);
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
