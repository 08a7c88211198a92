#include "app/AboutDialog.h"

#include "res/resource.h"
#include "version/ProgramVersion.h"

AboutDialog::AboutDialog(ui::Toolkit& toolkit)
    : ui::Dialog(toolkit, IDD_ABOUTBOX), m_strVersion(STAFWUPD_VERSION_TEXT) {}

void AboutDialog::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Text(dx, IDC_VERSION, m_strVersion);
}
