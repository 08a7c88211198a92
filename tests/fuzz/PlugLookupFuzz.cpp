// Plugging's look-up through the image's address index against a plain walk
// of the records written here, over image streams of any content: every
// look-up gives the first covering record's byte or nothing, and plugging
// through the index writes what plugging byte by byte over the walk writes.
//
// Input: a plug's address (4 bytes, little-endian) and count (2 bytes,
// little-endian), then the stream's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "harness/Check.h"
#include "image/FindImageByte.h"
#include "image/FindPdaRecord.h"
#include "image/FirmwareImage.h"
#include "image/ImageAddressIndex.h"
#include "image/PlugTable.h"
#include "image/Plugging.h"
#include "support/PlainImageWalk.h"
#include "support/PlugOnItsOwn.h"
#include "testbed/card/Pda.h"

namespace {

using plain_walk::Stream;

// Look-ups are checked at the edges of the first and the last records, to
// keep an input's run short; the last ones lie behind the index's spans
// when the stream has more than it holds.
constexpr std::size_t kEdgeRecords = 80;

using plain_walk::Offset;
using plain_walk::Walk;
using plain_walk::WalkedRecord;
using plain_walk::WalkLookup;
using plain_walk::WalkPlug;

std::set<std::uint32_t> EdgeAddresses(const std::vector<WalkedRecord>& records,
                                      std::uint32_t plugAddress) {
    std::set<std::uint32_t> addresses = {0, 0xFFFFFFFFu, plugAddress};
    auto add = [&](const WalkedRecord& r) {
        const auto first = static_cast<std::uint32_t>(r.first);
        const auto length = static_cast<std::uint32_t>(r.end - r.first);
        for (std::uint32_t a : {first - 1, first, first + length - 1, first + length}) {
            addresses.insert(a);
        }
    };
    const std::size_t head = std::min(records.size(), kEdgeRecords);
    std::for_each(records.begin(), records.begin() + head, add);
    const std::size_t tail = std::min(records.size() - head, kEdgeRecords);
    std::for_each(records.end() - tail, records.end(), add);
    return addresses;
}

void CheckLookups(std::span<std::uint8_t> stream, const std::vector<WalkedRecord>& records,
                  const std::set<std::uint32_t>& addresses) {
    image::ImageAddressIndex index(stream);
    for (const std::uint32_t address : addresses) {
        const auto expected = WalkLookup(records, address);
        FUZZ_CHECK(Offset(stream, index.Find(address)) == expected);
        FUZZ_CHECK(Offset(stream, image::FindImageByte(stream, address)) == expected);
    }
}

// The input's plug, then one at each edge, over one index as PlugImage
// plugs, and the input's plug on its own.
void CheckPlugBytes(const Stream& stream, const std::vector<WalkedRecord>& records,
                    const std::set<std::uint32_t>& addresses, std::uint32_t plugAddress,
                    std::uint16_t plugCount) {
    static const auto source = [] {
        auto bytes = std::make_unique<std::uint8_t[]>(0x10000);
        for (std::size_t i = 0; i < 0x10000; ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        }
        return bytes;
    }();
    Stream throughIndex = stream;
    Stream onItsOwn = stream;
    Stream walked = stream;
    image::ImageAddressIndex index(throughIndex);
    image::PlugBytes(index, plugAddress, plugCount, source.get());
    plug_on_its_own::PlugBytes(onItsOwn, plugAddress, plugCount, source.get());
    WalkPlug(walked, records, plugAddress, plugCount, source.get());
    FUZZ_CHECK(onItsOwn == walked);
    std::size_t n = 0;
    for (const std::uint32_t address : addresses) {
        if (++n > 64) {
            break;
        }
        const auto count = static_cast<std::uint16_t>(address % 61);
        image::PlugBytes(index, address, count, source.get() + n);
        WalkPlug(walked, records, address, count, source.get() + n);
    }
    FUZZ_CHECK(throughIndex == walked);
}

// The plug table with the default card's records: entry by entry over the
// walk, the records found in the store as PlugImage finds them.
void CheckPlugImage(const Stream& stream, const std::vector<WalkedRecord>& records) {
    static const auto pda = [] {
        auto store = std::make_unique<image::PdaStore>();
        card::BuildDefaultPda(store->bytes, 1);
        return store;
    }();
    Stream plugged = stream;
    Stream walked = stream;
    image::PlugImage(image::FirmwareImage(plugged), *pda, image::kPlugTable);
    for (const image::PlugEntry& entry : image::kPlugEntries) {
        if (entry.code == image::kFileNamePlug) {
            WalkPlug(walked, records, entry.plugAddress, image::kFileNameBytes,
                     reinterpret_cast<const std::uint8_t*>(image::kFirmwareFileName));
            continue;
        }
        const auto length = static_cast<std::uint16_t>(entry.length);
        if (const std::uint8_t* found =
                image::FindPdaRecord(*pda, static_cast<image::PDR>(entry.code), length)) {
            WalkPlug(walked, records, entry.plugAddress, length, found);
        }
    }
    FUZZ_CHECK(plugged == walked);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHead = 6;
    std::uint32_t plugAddress = 0;
    std::uint16_t plugCount = 0;
    if (size >= kHead) {
        plugAddress = data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t{data[3]} << 24;
        plugCount = static_cast<std::uint16_t>(data[4] | data[5] << 8);
        data += kHead;
        size -= kHead;
    }
    // Writable, and exactly as large as the input.
    Stream stream(data, data + size);
    const std::vector<WalkedRecord> records = Walk(stream);
    const std::set<std::uint32_t> addresses = EdgeAddresses(records, plugAddress);
    CheckLookups(stream, records, addresses);
    CheckPlugBytes(stream, records, addresses, plugAddress, plugCount);
    CheckPlugImage(stream, records);
    return 0;
}
