// Writing the image into the card's flash: the chunks of the walk, each sent
// as address, data and check, then the stamp and the end request.
#include <cstring>

#include "app/UpdateDialog.h"
#include "common/ByteOrder.h"
#include "download/ChunkWalk.h"
#include "download/DownloadChunk.h"
#include "download/DownloadMessages.h"
#include "download/DownloadProgress.h"
#include "driver/DriverContract.h"
#include "ui/MessageBox.h"

namespace {

constexpr std::uint32_t kInitialLength = 4;
constexpr std::uint32_t kChunkRequestLength = 100;
constexpr std::uint32_t kEndLength = 4;
constexpr std::size_t kAddressFieldsCleared = 100;

// The data request copies a whole chunk into the data area.
static_assert(download::kLargestChunk <= driver::kDataAreaSize);

}  // namespace

std::uint16_t UpdateDialog::DownloadFirmware() {
    if (!SetOIDData(driver::OID_DOWNLOAD_INITIAL, kInitialLength)) {
        ui::AfxMessageBox(m_toolkit, download::kInitialFailed, ui::mb::Ok, 0);
        return 1;
    }

    download::ChunkWalk walk(m_image.Stream(), m_staging);
    std::uint16_t chunks = 0;
    std::optional<download::GatheredChunk> gathered = walk.Next();
    if (!gathered) {
        return 1;  // the converter never lets an image without records through
    }
    for (; !gathered->last; gathered = walk.Next()) {
        ++chunks;
        if (!SendChunk(gathered->chunk, download::kIntermediateChunk)) {
            return 1;
        }
        SetProgress(chunks * download::kProgressPerChunk);
    }
    if (!SendChunk(gathered->chunk, download::kLastChunk)) {
        return 1;
    }
    SetProgress(download::kProgressLastChunk);

    if (!SendChunk(download::kDownloadStamp, download::kStamp)) {
        return 1;
    }
    // The end request carries the data area as the stamp's check left it.
    if (!SetOIDData(driver::OID_DOWNLOAD_END, kEndLength)) {
        ui::AfxMessageBox(m_toolkit, download::kEndFailed, ui::mb::Ok, 0);
        return 1;
    }
    SetProgress(download::kProgressEnd);
    return 0;
}

bool UpdateDialog::SendChunk(const download::DownloadChunk& chunk,
                             const download::ChunkMessages& messages) {
    std::uint8_t* const data = m_request.data();
    std::memset(data, 0, kAddressFieldsCleared);
    byteorder::Store32Be(data, chunk.address);
    byteorder::Store16Be(data + 4, chunk.words);
    if (!SetOIDData(driver::OID_DOWNLOAD_ADDRESS, kChunkRequestLength)) {
        ui::AfxMessageBox(m_toolkit, messages.address, ui::mb::Ok, 0);
        return false;
    }
    // Not cleared first: behind the chunk the area keeps what was there.
    std::memcpy(data, chunk.bytes, std::size_t{2} * chunk.words);
    if (!SetOIDData(driver::OID_DOWNLOAD_DATA, kChunkRequestLength)) {
        ui::AfxMessageBox(m_toolkit, messages.data, ui::mb::Ok, 0);
        return false;
    }
    if (!QueryOIDData(driver::OID_DOWNLOAD_CHECK, kChunkRequestLength)) {
        ui::AfxMessageBox(m_toolkit, messages.check, ui::mb::Ok, 0);
        return false;
    }
    // A refused check stops the download without a message of its own.
    return data[0] == 0;
}

void UpdateDialog::SetProgress(int position) {
    m_progress.SetPos(position);
    UpdateData(false);
}
