// The main dialog and owner of all run-time state: the driver channel, the
// request block, the production data, the download's staging buffer, the
// version texts and numbers and the progress bar.
#pragma once

#include <cstdint>

#include "common/FixedText.h"
#include "download/DownloadFirmware.h"
#include "download/StagingBuffer.h"
#include "driver/AdapterDiscovery.h"
#include "driver/CardVersions.h"
#include "driver/DriverChannel.h"
#include "driver/DriverContract.h"
#include "image/FirmwareImage.h"
#include "image/PdaStore.h"
#include "image/RunImageCheck.h"
#include "sys/System.h"
#include "ui/Dialog.h"
#include "ui/ProgressCtrl.h"

// Its operations are short forwarders to the parts of driver/, image/ and
// download/, which show their progress and messages through the dialog.
class UpdateDialog : public ui::Dialog,
                     private driver::DiscoveryView,
                     private download::DownloadView,
                     private driver::AfterRequest {
public:
    // As the readout decodes it.
    using VersionText = driver::VersionText;
    // The vendor description: up to the whole data area.
    using AdapterNameText = text::FixedText<driver::kDataAreaSize>;

    // `image` is the firmware the dialog writes: the embedded one, or another
    // stream for tests; `builtDigest` the digest its build computed.
    UpdateDialog(ui::Toolkit& toolkit, sys::System& system,
                 image::FirmwareImage image = image::EmbeddedFirmwareImage(),
                 std::uint32_t builtDigest = image::g_firmwareImageDigest);
    ~UpdateDialog() override;

    // Driver channel.
    void OpenAdapter();
    sys::Handle OpenDeviceByName(const char* name);
    [[nodiscard]] bool SetOIDData(std::uint32_t oid, std::uint32_t length);
    [[nodiscard]] bool QueryOIDData(std::uint32_t oid, std::uint32_t length);
    void ReadCardInformation();

    // Production data: read from the card (false after its message), then
    // plugged into the image.
    [[nodiscard]] bool ReadPda();
    void PlugImage();
    // Whether the image is as the build wrote it: checked before the first
    // plugging, the answer kept for the run. Shows its own box when not.
    [[nodiscard]] bool ImageIntact();

    // Flash download: 0 when the end request was accepted, 1 at the first
    // failure, after which nothing more is sent.
    [[nodiscard]] std::uint16_t DownloadFirmware();

    // Message handlers; false: the message goes to the default handling.
    bool OnSysCommand(std::uint32_t command, std::intptr_t lParam);
    bool OnPaint();
    ui::IconHandle OnQueryDragIcon() const { return m_hIcon; }
    void OnUpdateClicked();
    void OnCloseClicked();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    ui::HandlerResult OnMessage(const ui::Message& message) override;

private:
    // Shows a fatal box and ends the process.
    [[noreturn]] void FailAndExit(const char* text, std::uint32_t style, int exitCode);
    void ShowDiscoveryMessage(const char* text, std::uint32_t style,
                              driver::BoxOwner owner) override;
    void ShowDownloadMessage(const char* text) override;
    void SetProgress(int position) override;

    // While the update command runs: between two of its requests the dialog
    // answers Windows and repaints, and drops the user's input; a press,
    // close or About that reaches it anyway does nothing.
    class CommandRun;
    void OnRequestDone() override;
    bool IgnoredWhileCommandRuns(const ui::Message& message) const;
    bool m_bCommandRunning = false;

    sys::System& m_system;
    image::FirmwareImage m_image;
    image::RunImageCheck m_imageCheck;

    // Fields in the order the dialog declares them.
    driver::AdapterDiscovery m_discovery;
    VersionText m_strDriverVersion;
    VersionText m_strFirmwareVersion;
    download::StagingBuffer m_staging{};
    image::PdaStore m_pda{};
    // The request block and the channel handle m_hDevice.
    driver::DriverChannel m_channel;
    ui::ProgressCtrl m_progress;
    VersionText m_strCurrentFirmware;
    VersionText m_strUpdateFirmware;
    std::int32_t m_nFirmwareVersion = 0;
    std::int32_t m_nDriverVersion = 0;
    AdapterNameText m_strAdapterName;
    ui::IconHandle m_hIcon;
};
