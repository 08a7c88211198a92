// The main dialog and owner of all run-time state: the driver channel, the
// request block, the production data, the download's staging buffer, the
// version texts and numbers and the progress bar.
#pragma once

#include <cstdint>

#include "common/FixedText.h"
#include "download/DownloadChunk.h"
#include "download/DownloadMessages.h"
#include "download/StagingBuffer.h"
#include "driver/AdapterDiscovery.h"
#include "driver/CardVersions.h"
#include "driver/DriverContract.h"
#include "driver/RequestBlock.h"
#include "image/FirmwareImage.h"
#include "image/PdaStore.h"
#include "sys/System.h"
#include "ui/Dialog.h"
#include "ui/ProgressCtrl.h"

class UpdateDialog : public ui::Dialog {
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
    void OpenAdapterWin9x();
    void OpenAdapterWinNt4();
    void OpenAdapterWin2000();
    // Shows a fatal box and ends the process.
    [[noreturn]] void FailAndExit(const char* text, std::uint32_t style, int exitCode);
    [[nodiscard]] bool SendChunk(const download::DownloadChunk& chunk,
                                 const download::ChunkMessages& messages);
    void SetProgress(int position);

    sys::System& m_system;
    image::FirmwareImage m_image;
    std::uint32_t m_imageDigest;
    // Plugging changes data bytes but not checksums: once plugged, the image
    // can no longer be checked, so the first answer stands.
    enum class ImageState : std::uint8_t { Unchecked, Intact, Damaged };
    ImageState m_imageState = ImageState::Unchecked;

    // Fields in the order the dialog declares them.
    driver::AdapterDiscovery m_discovery;
    VersionText m_strDriverVersion;
    VersionText m_strFirmwareVersion;
    download::StagingBuffer m_staging{};
    image::PdaStore m_pda{};
    driver::RequestBlock m_request;
    sys::Handle m_hDevice = sys::kInvalidHandleValue;
    ui::ProgressCtrl m_progress;
    VersionText m_strCurrentFirmware;
    VersionText m_strUpdateFirmware;
    std::int32_t m_nFirmwareVersion = 0;
    std::int32_t m_nDriverVersion = 0;
    AdapterNameText m_strAdapterName;
    ui::IconHandle m_hIcon;

    // For the tests of the seams.
    friend class UpdateDialogProbe;
};
