// The production data as any card may deliver it: the PDA walk for any
// code and length, and plugging the embedded plug table from it into a copy
// of the embedded image's records.
//
// Input: the code (2 bytes, little-endian), the length in bytes (2 bytes,
// little-endian), then the PDA store's 1024 bytes (zeros where the input
// ends, as where the driver wrote nothing).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "common/ByteOrder.h"
#include "harness/Check.h"
#include "harness/PlugChecks.h"
#include "image/FindPdaRecord.h"
#include "image/FirmwareImage.h"
#include "image/ImageRecord.h"
#include "image/PlugTable.h"
#include "image/Plugging.h"

namespace {

constexpr std::size_t kQueryHead = 4;

void CheckFind(const image::PdaStore& pda, image::PDR pdr, std::uint16_t length) {
    const std::uint8_t* found = image::FindPdaRecord(pda, pdr, length);
    if (found == nullptr) {
        return;
    }
    // The data of a record: past its length and code words, on a word, and
    // with all of the asked bytes inside the store.
    const std::size_t at = static_cast<std::size_t>(found - pda.bytes);
    FUZZ_CHECK(found >= pda.bytes + 4 && at % 2 == 0);
    FUZZ_CHECK(at + length <= image::PdaStore::kBytes);
}

// The embedded image's records that the plug table writes into, in stream
// order, then the end marker. Plugging changes them as it does in the whole
// image, since each address lies in one record only; without the three
// thousand records in front of them, a look-up walks a few dozen, not
// thousands, and an input runs in well under a millisecond.
const std::vector<std::uint8_t>& PluggedRecords() {
    static const std::vector<std::uint8_t> records = [] {
        const std::span<const std::uint8_t> image = image::EmbeddedFirmwareImage().Stream();
        std::vector<std::uint8_t> kept;
        for (auto r = image::FirstImageRecord(image); r; r = image::NextImageRecord(image, *r)) {
            bool plugged = false;
            for (std::uint32_t i = 0; i < r->DataLength() && !plugged; ++i) {
                plugged = fuzz::PlugTableWrites(r->address + i);
            }
            if (plugged) {
                const auto start = image.begin() + static_cast<std::ptrdiff_t>(r->position);
                kept.insert(kept.end(), start, start + r->count + 1);
            }
        }
        kept.push_back(image::kEndMarker);
        return kept;
    }();
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kQueryHead) {
        return 0;
    }
    // On the heap and exactly as large as the store, so that a read past its
    // 512 words is caught.
    const auto pda = std::make_unique<image::PdaStore>();
    std::memset(pda->bytes, 0, sizeof pda->bytes);
    std::memcpy(pda->bytes, data + kQueryHead,
                std::min(size - kQueryHead, image::PdaStore::kBytes));

    CheckFind(*pda, byteorder::Load16Le(data), byteorder::Load16Le(data + 2));
    for (const image::PlugEntry& entry : image::kPlugEntries) {
        CheckFind(*pda, static_cast<image::PDR>(entry.code),
                  static_cast<std::uint16_t>(entry.length));
    }

    const std::vector<std::uint8_t>& records = PluggedRecords();
    std::vector<std::uint8_t> once = records;
    image::PlugImage(image::FirmwareImage(once), *pda, image::kPlugTable);
    fuzz::CheckOnlyPlugRangesChanged(records, once);

    // Plugging again from the same data changes nothing more.
    std::vector<std::uint8_t> twice = once;
    image::PlugImage(image::FirmwareImage(twice), *pda, image::kPlugTable);
    FUZZ_CHECK(twice == once);
    return 0;
}
