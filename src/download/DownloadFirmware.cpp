// Writing the image into the card's flash: the chunks of the walk, each sent
// as address, data and check, then the stamp and the end request.
#include "download/DownloadFirmware.h"

#include <cstring>

#include "common/ByteOrder.h"
#include "download/ChunkWalk.h"
#include "download/DownloadChunk.h"
#include "download/DownloadMessages.h"
#include "download/DownloadProgress.h"
#include "driver/DriverContract.h"

namespace download {
namespace {

using driver::DeclaredLength;

// Bytes 0 to 5 of an address request hold the chunk's address and length,
// the rest of its declared length is zero.
constexpr std::size_t kAddressFieldsCleared = DeclaredLength(driver::OID_DOWNLOAD_ADDRESS);

// The data request copies a whole chunk into the data area.
static_assert(kLargestChunk <= driver::kDataAreaSize);

// A chunk's address, data and check requests; false at the first that fails
// (after its message) or at a refused check (without one).
bool SendChunk(driver::DriverChannel& channel, DownloadView& view, const DownloadChunk& chunk,
               const ChunkMessages& messages) {
    std::uint8_t* const data = channel.data();
    std::memset(data, 0, kAddressFieldsCleared);
    byteorder::Store32Be(data, chunk.address);
    byteorder::Store16Be(data + 4, chunk.words);
    if (!channel.SetOIDData(driver::OID_DOWNLOAD_ADDRESS,
                            DeclaredLength(driver::OID_DOWNLOAD_ADDRESS))) {
        view.ShowDownloadMessage(messages.address);
        return false;
    }
    // Not cleared first: behind the chunk the area keeps what was there.
    std::memcpy(data, chunk.bytes, std::size_t{2} * chunk.words);
    if (!channel.SetOIDData(driver::OID_DOWNLOAD_DATA, DeclaredLength(driver::OID_DOWNLOAD_DATA))) {
        view.ShowDownloadMessage(messages.data);
        return false;
    }
    if (!channel.QueryOIDData(driver::OID_DOWNLOAD_CHECK,
                              DeclaredLength(driver::OID_DOWNLOAD_CHECK))) {
        view.ShowDownloadMessage(messages.check);
        return false;
    }
    // A refused check stops the download without a message of its own.
    return data[0] == 0;
}

}  // namespace

std::uint16_t DownloadFirmware(driver::DriverChannel& channel, std::span<const std::uint8_t> stream,
                               StagingBuffer& staging, DownloadView& view) {
    if (!channel.SetOIDData(driver::OID_DOWNLOAD_INITIAL,
                            DeclaredLength(driver::OID_DOWNLOAD_INITIAL))) {
        view.ShowDownloadMessage(kInitialFailed);
        return 1;
    }

    ChunkWalk walk(stream, staging);
    std::uint16_t chunks = 0;
    std::optional<GatheredChunk> gathered = walk.Next();
    if (!gathered) {
        return 1;  // the converter never lets an image without records through
    }
    for (; !gathered->last; gathered = walk.Next()) {
        ++chunks;
        if (!SendChunk(channel, view, gathered->chunk, kIntermediateChunk)) {
            return 1;
        }
        view.SetProgress(chunks * kProgressPerChunk);
    }
    if (!SendChunk(channel, view, gathered->chunk, kLastChunk)) {
        return 1;
    }
    view.SetProgress(kProgressLastChunk);

    if (!SendChunk(channel, view, kDownloadStamp, kStamp)) {
        return 1;
    }
    // The end request carries the data area as the stamp's check left it.
    if (!channel.SetOIDData(driver::OID_DOWNLOAD_END, DeclaredLength(driver::OID_DOWNLOAD_END))) {
        view.ShowDownloadMessage(kEndFailed);
        return 1;
    }
    view.SetProgress(kProgressEnd);
    return 0;
}

}  // namespace download
