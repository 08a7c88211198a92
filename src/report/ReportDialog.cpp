#include "report/ReportDialog.h"

#include <array>

#include "image/FirmwareImage.h"
#include "res/StaFwRptResource.h"
#include "ui/MessageBox.h"

namespace report {
namespace {

constexpr char kDefaultFileName[] = "StaFwRpt.txt";
constexpr std::size_t kPathCapacity = 260;
constexpr char kNotSaved[] = "The report could not be saved to ";

using Map = ui::MessageMapEntry<ReportDialog>;
using ui::HandlerResult;
using ui::Message;

constexpr std::array kMessageMap = {
    Map{ui::wm::Command, IDC_SAVE_REPORT, ui::bn::Clicked,
        [](ReportDialog& d, const Message&) -> HandlerResult {
            d.OnSaveClicked();
            return 0;
        }},
};

}  // namespace

ReportDialog::ReportDialog(ui::Toolkit& toolkit, sys::System& system, ReportHost& host)
    : ui::Dialog(toolkit, IDD_REPORT_DIALOG),
      m_system(system),
      m_host(host),
      m_hIcon(toolkit.LoadIconA(IDI_REPORT)) {}

void ReportDialog::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Text(dx, IDC_ADAPTER_NAME, m_strAdapterName);
    ui::DDX_Text(dx, IDC_CURRENT_FIRMWARE, m_strCurrentFirmware);
    ui::DDX_Text(dx, IDC_UPDATE_FIRMWARE, m_strUpdateFirmware);
    ui::DDX_Text(dx, IDC_DRIVER_VERSION, m_strDriverVersion);
    ui::DDX_Text(dx, IDC_VERDICT, m_strVerdict);
    ui::DDX_Text(dx, IDC_PLUG_TABLE, m_strPlugTable);
}

ui::HandlerResult ReportDialog::OnMessage(const ui::Message& message) {
    return ui::DispatchMessageMap<ReportDialog>(*this, kMessageMap, message);
}

bool ReportDialog::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    m_toolkit.SendMessageA(m_hWnd, ui::wm::SetIcon, ui::icon::Big,
                           static_cast<std::intptr_t>(m_hIcon));
    m_toolkit.SendMessageA(m_hWnd, ui::wm::SetIcon, ui::icon::Small,
                           static_cast<std::intptr_t>(m_hIcon));

    ReadCard(m_system, m_host, m_reading);

    m_strAdapterName = m_reading.description.view();
    if (m_reading.state == ReadingState::Read) {
        m_strCurrentFirmware = m_reading.firmware.text;
        m_strDriverVersion = m_reading.driver.text;
        m_strUpdateFirmware = image::kAnnouncedVersion;
        WritePlugTable(m_reading, m_strPlugTable);
    }
    WriteVerdict(m_reading, m_strVerdict);
    WriteSavedReport(m_reading, m_saved);
    UpdateData(false);
    GotoDlgCtrl(IDC_SAVE_REPORT);
    return false;
}

void ReportDialog::OnSaveClicked() {
    char path[kPathCapacity] = {};
    text::FixedText<kPathCapacity - 1> initial(kDefaultFileName);
    for (std::size_t i = 0; i <= initial.size(); ++i) {
        path[i] = initial.c_str()[i];
    }
    if (!m_host.ChooseSaveFile(m_hWnd, path, sizeof path)) {
        return;
    }
    path[kPathCapacity - 1] = '\0';
    if (!m_host.WriteWholeFile(path, m_saved.data(), m_saved.size())) {
        text::FixedText<sizeof kNotSaved + kPathCapacity> message(kNotSaved);
        message.Append(path).Append(".");
        ui::AfxMessageBox(m_toolkit, message.c_str(), ui::mb::IconError, 0);
    }
}

}  // namespace report
