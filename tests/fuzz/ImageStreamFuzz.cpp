// Image record streams of any content: the record walk, the address lookup,
// plugging a card's production data into the stream, and the download that
// writes the stream to a card that accepts every request.
//
// Input: the stream's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "app/UpdateDialog.h"
#include "common/ByteOrder.h"
#include "download/ChunkWalk.h"
#include "download/DownloadChunk.h"
#include "driver/DriverContract.h"
#include "harness/Check.h"
#include "harness/FuzzedDriver.h"
#include "harness/PlugChecks.h"
#include "harness/QuietToolkit.h"
#include "image/FindImageByte.h"
#include "image/ImageRecord.h"
#include "image/PlugTable.h"
#include "image/Plugging.h"
#include "testbed/card/Pda.h"

namespace {

// The lookups of one input go round the first records only, to keep an
// input's run short.
constexpr std::size_t kLookedUpRecords = 32;

struct Walk {
    std::vector<image::ImageRecord> records;
    bool evenLengths = true;
};

Walk WalkRecords(std::span<const std::uint8_t> stream) {
    Walk walk;
    std::size_t last = 0;
    for (auto r = image::FirstImageRecord(stream); r; r = image::NextImageRecord(stream, *r)) {
        FUZZ_CHECK(walk.records.empty() || r->position > last);
        FUZZ_CHECK(r->count >= image::kRecordOverhead);
        FUZZ_CHECK(r->ChecksumPosition() < stream.size());
        last = r->position;
        walk.evenLengths = walk.evenLengths && r->DataLength() % 2 == 0;
        walk.records.push_back(*r);
    }
    return walk;
}

bool Covers(const image::ImageRecord& r, std::uint32_t address) {
    return r.address <= address && address - r.address < r.DataLength();
}

// The answer is the byte of the first record that covers the address.
void CheckLookup(std::span<std::uint8_t> stream, const Walk& walk, std::uint32_t address) {
    const std::uint8_t* found = image::FindImageByte(stream, address);
    const auto first =
        std::find_if(walk.records.begin(), walk.records.end(),
                     [&](const image::ImageRecord& r) { return Covers(r, address); });
    if (first == walk.records.end()) {
        FUZZ_CHECK(found == nullptr);
        return;
    }
    FUZZ_CHECK(found == stream.data() + first->DataPosition() + (address - first->address));
}

void CheckLookups(std::span<std::uint8_t> stream, const Walk& walk) {
    CheckLookup(stream, walk, 0);
    CheckLookup(stream, walk, 0xFFFFFFFFu);
    const std::size_t n = std::min(walk.records.size(), kLookedUpRecords);
    for (std::size_t i = 0; i < n; ++i) {
        const image::ImageRecord& r = walk.records[i];
        for (const std::uint32_t address :
             {r.address - 1, r.address, r.address + r.DataLength() - 1,
              r.address + r.DataLength()}) {
            CheckLookup(stream, walk, address);
        }
    }
}

void CheckPlugging(std::span<std::uint8_t> stream) {
    static const auto pda = [] {
        auto store = std::make_unique<image::PdaStore>();
        card::BuildDefaultPda(store->bytes, 1);
        return store;
    }();
    const std::vector<std::uint8_t> before(stream.begin(), stream.end());
    image::PlugImage(image::FirmwareImage(stream), *pda, image::kPlugTable);
    fuzz::CheckOnlyPlugRangesChanged(before, stream);
}

// A card that accepts every request and keeps the data of each chunk.
class DownloadCard {
public:
    bool Answer(const fuzz::Request& request, std::uint32_t& returned) {
        const std::uint8_t* block = request.out.data();
        const std::uint8_t* data = block + driver::kHeaderSize;
        const std::uint32_t oid = byteorder::Load32Le(block + driver::kOidOffset);
        if (oid == driver::OID_DOWNLOAD_ADDRESS) {
            m_address = byteorder::Load32Be(data);
            m_words = byteorder::Load16Be(data + 4);
            FUZZ_CHECK(2u * m_words <= download::kLargestChunk);
        } else if (oid == driver::OID_DOWNLOAD_DATA) {
            m_chunkAddresses.push_back(m_address);
            m_written.insert(m_written.end(), data, data + 2u * m_words);
        }
        ++m_requests;
        returned = static_cast<std::uint32_t>(request.out.size());
        return true;
    }

    const std::vector<std::uint32_t>& chunkAddresses() const { return m_chunkAddresses; }
    const std::vector<std::uint8_t>& written() const { return m_written; }
    std::size_t requests() const { return m_requests; }

private:
    std::uint32_t m_address = 0;
    std::uint16_t m_words = 0;
    std::vector<std::uint32_t> m_chunkAddresses;
    std::vector<std::uint8_t> m_written;
    std::size_t m_requests = 0;
};

// Every data byte is written once, in stream order, then the stamp.
void CheckDownload(std::span<std::uint8_t> stream, const Walk& walk) {
    DownloadCard card;
    fuzz::FuzzedDriver driver(sys::kVerPlatformWin32Nt, 5,
                              [&](const fuzz::Request& request, std::uint32_t& returned) {
                                  return card.Answer(request, returned);
                              });
    fuzz::QuietToolkit toolkit;
    const auto dialog =
        std::make_unique<UpdateDialog>(toolkit, driver, image::FirmwareImage(stream));
    const std::uint16_t result = dialog->DownloadFirmware();
    if (walk.records.empty()) {
        FUZZ_CHECK(result == 1 && card.requests() == 1);
        return;
    }
    FUZZ_CHECK(result == 0);
    FUZZ_CHECK(card.chunkAddresses().front() == walk.records.front().address);
    FUZZ_CHECK(card.chunkAddresses().back() == download::kDownloadStamp.address);
    if (!walk.evenLengths) {
        return;  // the converter lets no such image through
    }
    std::vector<std::uint8_t> expected;
    for (const image::ImageRecord& r : walk.records) {
        const auto data = stream.begin() + static_cast<std::ptrdiff_t>(r.DataPosition());
        expected.insert(expected.end(), data, data + r.DataLength());
    }
    expected.insert(expected.end(), std::begin(download::kStampBytes),
                    std::end(download::kStampBytes));
    FUZZ_CHECK(card.written() == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Writable, and exactly as large as the input.
    std::vector<std::uint8_t> stream(data, data + size);
    const Walk walk = WalkRecords(stream);
    CheckLookups(stream, walk);
    CheckPlugging(stream);
    CheckDownload(stream, walk);
    return 0;
}
