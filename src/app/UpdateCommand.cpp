// The update command: one press of "&Update" is one whole update attempt.
#include <cstring>
#include <memory>
#include <string_view>

#include "app/CommandRun.h"
#include "app/UpdateDialog.h"
#include "app/WarningDialog.h"
#include "common/FixedText.h"
#include "driver/DriverContract.h"
#include "driver/VersionGates.h"
#include "ui/MessageBox.h"

#ifndef STAFWUPD_SUPPORT_SITE
#define STAFWUPD_SUPPORT_SITE "www.example.com"
#endif

namespace {

constexpr char kSupportSite[] = STAFWUPD_SUPPORT_SITE;
constexpr char kDownloadNotCompleted[] =
    "Download is not completed.  Press Update button again to complete.....";
constexpr char kDownloadSucceeded[] = "Download is succeeded.";
constexpr char kRebootToTakeEffect[] =
    "Download is completed. Please, Reboot system to take effect..";
constexpr std::uint32_t kApplyLength = 100;
constexpr char kImageDamaged[] =
    "The firmware image in this program is damaged. Nothing has been sent to the card.";

// The update could not be done: the caller sees a failure.
constexpr int kExitDriverTooOld = 1;
constexpr int kExitNormally = 0;

constexpr std::string_view kDriverTooOldBefore =
    "Your card is currently using the Driver version of ";
constexpr std::string_view kDriverTooOldMiddle =
    ".\n\nThis program is only available for 3.62 or more than.\n\n After update Driver in ";
constexpr std::string_view kDriverTooOldAfter = ", retry please.";
constexpr std::string_view kConfirmationBefore =
    "Your card is currently using the firmaware version of ";
constexpr std::string_view kConfirmationAfter = ".\n\nDo you REALLY want to update ?      ";

// Each message with room for the longest version text and the site.
using DriverTooOldText =
    text::FixedText<kDriverTooOldBefore.size() + UpdateDialog::VersionText::capacity() +
                    kDriverTooOldMiddle.size() + sizeof kSupportSite - 1 +
                    kDriverTooOldAfter.size()>;
using ConfirmationText =
    text::FixedText<kConfirmationBefore.size() + UpdateDialog::VersionText::capacity() +
                    kConfirmationAfter.size()>;

DriverTooOldText DriverTooOldMessage(std::string_view driverVersion) {
    DriverTooOldText message(kDriverTooOldBefore);
    message.Append(driverVersion).Append(kDriverTooOldMiddle).Append(kSupportSite);
    message.Append(kDriverTooOldAfter);
    return message;
}

ConfirmationText ConfirmationMessage(std::string_view firmwareVersion) {
    ConfirmationText message(kConfirmationBefore);
    message.Append(firmwareVersion).Append(kConfirmationAfter);
    return message;
}

}  // namespace

bool UpdateDialog::ImageIntact() {
    if (!m_imageCheck.Intact(m_image.Stream())) {
        ui::AfxMessageBox(m_toolkit, kImageDamaged, ui::mb::IconError, 0);
        return false;
    }
    return true;
}

void UpdateDialog::OnUpdateClicked() {
    const CommandRun run(*this);
    g_pWarningDialog = std::make_unique<WarningDialog>(m_toolkit);

    if (driver::DriverTooOld(m_nDriverVersion)) {
        ui::AfxMessageBox(m_toolkit, DriverTooOldMessage(m_strDriverVersion).c_str(), ui::mb::Ok,
                          0);
        m_system.ExitProcess(kExitDriverTooOld);
    }
    if (driver::UpdateNeedsConfirmation(m_nFirmwareVersion)) {
        const int answer =
            ui::AfxMessageBox(m_toolkit, ConfirmationMessage(m_strFirmwareVersion).c_str(),
                              ui::mb::YesNo | ui::mb::IconQuestion, 0);
        if (answer == ui::kIdNo) {
            m_system.ExitProcess(kExitNormally);
        }
        // A box that could not be shown confirms nothing.
        if (answer != ui::kIdYes) {
            return;
        }
    }

    if (g_pWarningDialog->DoModal() != ui::kIdOk) {
        return;  // nothing sent; the Warning dialog stays pending
    }
    g_pWarningDialog.reset();

    // A damaged executable must not write its damage to the flash.
    if (!ImageIntact()) {
        return;
    }
    // Without this card's production data the image would carry another
    // card's calibration, or none: nothing goes to the card.
    if (!ReadPda()) {
        return;
    }
    PlugImage();

    if (DownloadFirmware() != 0) {
        ui::AfxMessageBox(m_toolkit, kDownloadNotCompleted, ui::mb::IconError, 0);
        return;
    }
    SetProgress(0);

    std::memset(m_channel.data(), 0, kApplyLength);
    if (SetOIDData(driver::OID_APPLY_FIRMWARE, kApplyLength)) {
        ui::AfxMessageBox(m_toolkit, kDownloadSucceeded, ui::mb::Ok, 0);
        m_system.ExitProcess(kExitNormally);
    }
    ui::AfxMessageBox(m_toolkit, kRebootToTakeEffect, ui::mb::Ok, 0);
}
