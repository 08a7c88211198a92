// The main dialog's operations on the card and the image: each forwards to
// its part, with the dialog's state, and the dialog shows what the parts
// have to say.
#include <cstdlib>

#include "app/UpdateDialog.h"
#include "driver/CardInformation.h"
#include "driver/ReadPda.h"
#include "image/FirmwareImage.h"
#include "image/PlugTable.h"
#include "image/Plugging.h"
#include "ui/MessageBox.h"

namespace {

// The process ends with 1 when no adapter could be used, so that a caller
// sees the failure; a normal close ends with 0.
constexpr int kExitNoAdapter = 1;

std::uint32_t BoxStyle(driver::MessageStyle style) {
    return style == driver::MessageStyle::IconQuestion ? ui::mb::IconQuestion : ui::mb::Ok;
}

}  // namespace

void UpdateDialog::FailAndExit(const char* text, std::uint32_t style, int exitCode) {
    ui::AfxMessageBox(m_toolkit, text, style, 0);
    m_system.ExitProcess(exitCode);
    std::abort();  // the seam's exit never returns
}

void UpdateDialog::OpenAdapter() {
    const driver::DiscoveryOutcome outcome =
        driver::OpenAdapter(m_system, m_channel, m_discovery, *this);
    if (!outcome.opened()) {
        FailAndExit(outcome.failure, BoxStyle(outcome.style), kExitNoAdapter);
    }
}

sys::Handle UpdateDialog::OpenDeviceByName(const char* name) {
    return driver::OpenDeviceByName(m_system, name);
}

void UpdateDialog::ShowDiscoveryMessage(const char* text, driver::MessageStyle style,
                                        driver::BoxOwner owner) {
    if (owner == driver::BoxOwner::Dialog) {
        MessageBoxA(text, BoxStyle(style));
    } else {
        ui::AfxMessageBox(m_toolkit, text, BoxStyle(style), 0);
    }
}

bool UpdateDialog::SetOIDData(std::uint32_t oid, std::uint32_t length) {
    return m_channel.SetOIDData(oid, length);
}

bool UpdateDialog::QueryOIDData(std::uint32_t oid, std::uint32_t length) {
    return m_channel.QueryOIDData(oid, length);
}

void UpdateDialog::ReadCardInformation() {
    const driver::CardInformation information =
        driver::ReadCardInformation(m_channel, m_requestBoxes);
    m_strFirmwareVersion = information.firmware.text;
    m_strCurrentFirmware = m_strFirmwareVersion;
    m_strUpdateFirmware = image::kAnnouncedVersion;
    m_nFirmwareVersion = information.firmware.number;
    m_strDriverVersion = information.driver.text;
    m_nDriverVersion = information.driver.number;
    m_strAdapterName = information.description;
    UpdateData(false);
}

bool UpdateDialog::ReadPda() {
    if (!driver::ReadPda(m_channel, m_pda)) {
        m_requestBoxes.OnPdaQueryRefused();
        return false;
    }
    return true;
}

void UpdateDialog::PlugImage() {
    image::PlugImage(m_image, m_pda, image::kPlugTable);
}

std::uint16_t UpdateDialog::DownloadFirmware() {
    return download::DownloadFirmware(m_channel, m_image.Stream(), m_staging, *this);
}

void UpdateDialog::ShowDownloadMessage(const char* text) {
    ui::AfxMessageBox(m_toolkit, text, ui::mb::Ok, 0);
}

void UpdateDialog::SetProgress(int position) {
    m_progress.SetPos(position);
    UpdateData(false);
}
