// The flash download: the embedded image written to the card's flash in
// chunks, each followed by its check, then the stamp and the end request.
#pragma once

#include <cstdint>
#include <span>

#include "download/StagingBuffer.h"
#include "driver/DriverChannel.h"

namespace download {

// Where the download shows what it does: the main dialog's progress bar and
// its message boxes.
class DownloadView {
public:
    // A modal box with an OK button; the download goes on once it is closed.
    virtual void ShowDownloadMessage(const char* text) = 0;
    virtual void SetProgress(int position) = 0;

protected:
    ~DownloadView() = default;
};

// 0 when the end request was accepted, 1 at the first failure, after which
// nothing more is sent; the chunks are gathered in `staging`.
[[nodiscard]] std::uint16_t DownloadFirmware(driver::DriverChannel& channel,
                                             std::span<const std::uint8_t> stream,
                                             StagingBuffer& staging, DownloadView& view);

}  // namespace download
