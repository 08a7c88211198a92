// Plugging's look-up through the image's address index against a plain walk
// of the records written here from the record layout alone, over streams
// that a converter would never produce: records that overlap, that cover
// nothing, that reach the top of the address space, streams cut inside a
// record or ended by a count below 5, and more spans than the index holds.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <vector>

#include "PdaBuilder.h"
#include "image/FindImageByte.h"
#include "image/FirmwareImage.h"
#include "image/ImageAddressIndex.h"
#include "image/PlugTable.h"
#include "image/Plugging.h"
#include "support/PlainImageWalk.h"
#include "support/PlugOnItsOwn.h"
#include "support/StreamBuilder.h"

namespace {

using image::ImageAddressIndex;
using image_test::StreamBuilder;
using plain_walk::Stream;

using plain_walk::Offset;
using plain_walk::Walk;
using plain_walk::WalkedRecord;
using plain_walk::WalkLookup;

// The plug as the walk does it, over the stream as it stands.
void WalkPlug(Stream& s, std::uint32_t address, std::size_t count, const std::uint8_t* source) {
    plain_walk::WalkPlug(s, Walk(s), address, count, source);
}

// Both ends and the middle of every record the stream holds, reachable or
// not, the addresses just outside them, and the ends of the address space.
std::set<std::uint32_t> AddressesOf(
    const std::vector<std::pair<std::uint32_t, std::size_t>>& made) {
    std::set<std::uint32_t> addresses = {0, 1, 0xFFFFFFFEu, 0xFFFFFFFFu};
    for (const auto& [first, length] : made) {
        const auto n = static_cast<std::uint32_t>(length);
        for (std::uint32_t address : {first - 1, first, first + n / 2, first + n - 1, first + n}) {
            addresses.insert(address);
        }
    }
    return addresses;
}

void ExpectLookupsAsTheWalk(std::span<std::uint8_t> stream,
                            const std::set<std::uint32_t>& addresses) {
    const std::vector<WalkedRecord> records = Walk(stream);
    ImageAddressIndex index(stream);
    for (std::uint32_t address : addresses) {
        const auto expected = WalkLookup(records, address);
        ASSERT_EQ(Offset(stream, index.Find(address)), expected) << std::hex << "0x" << address;
        ASSERT_EQ(Offset(stream, image::FindImageByte(stream, address)), expected)
            << std::hex << "0x" << address;
    }
}

// Streams made by hand, each around one way the walk can go.
struct Fixture {
    const char* what;
    StreamBuilder stream;
};

StreamBuilder Records(std::initializer_list<std::pair<std::uint32_t, std::size_t>> records) {
    StreamBuilder b;
    for (const auto& [address, length] : records) {
        b.Record(address, length);
    }
    return b;
}

// Far more spans than the index holds: records of alternating lengths, and
// one behind them that covers an address an earlier record covers too.
StreamBuilder ManySpans(bool endMarker) {
    StreamBuilder b;
    std::uint32_t address = 0x1000;
    for (std::size_t i = 0; i < 3 * ImageAddressIndex::kSpans; ++i) {
        const std::size_t length = i % 2 == 0 ? 4 : 6;
        b.Record(address, length);
        address += static_cast<std::uint32_t>(length);
    }
    b.Record(0x1002, 8).Record(0x9000, 3);
    if (endMarker) {
        b.End();
    }
    return b;
}

std::vector<Fixture> Fixtures() {
    std::vector<Fixture> f;
    f.push_back({"only the end marker", StreamBuilder().End()});
    f.push_back({"empty stream", StreamBuilder()});
    f.push_back(
        {"one run of equal records", Records({{0x100, 16}, {0x110, 16}, {0x120, 3}}).End()});
    f.push_back({"a later record inside an earlier one",
                 Records({{0x100, 32}, {0x200, 16}, {0x108, 4}}).End()});
    f.push_back({"an earlier record inside a later one",
                 Records({{0x108, 4}, {0x200, 16}, {0x100, 32}}).End()});
    f.push_back({"the same range twice", Records({{0x100, 16}, {0x100, 16}}).End()});
    f.push_back({"records of no data within a run",
                 Records({{0x100, 16}, {0x110, 0}, {0x110, 16}, {0x120, 0}, {0x120, 0}}).End()});
    f.push_back({"a run that continues in another record length",
                 Records({{0x100, 16}, {0x110, 16}, {0x120, 8}, {0x128, 16}}).End()});
    f.push_back({"a record reaching past the top of the address space",
                 Records({{0xFFFFFFF0u, 32}, {0x0, 16}}).End()});
    f.push_back({"a run that ends exactly at the top, then address 0",
                 Records({{0xFFFFFFE0u, 16}, {0xFFFFFFF0u, 16}, {0x0, 16}}).End()});
    f.push_back({"the last address alone", Records({{0xFFFFFFFFu, 1}}).End()});
    f.push_back({"a count below 5 ends the walk",
                 Records({{0x100, 16}}).Raw({4, 0, 0, 1, 0x10}).Record(0x110, 16).End()});
    f.push_back({"a count of 1", Records({{0x100, 16}}).Raw({1}).Record(0x100, 16).End()});
    f.push_back({"the end marker before more records",
                 Records({{0x100, 16}}).End().Record(0x110, 16).End()});
    f.push_back({"no end marker", Records({{0x100, 16}, {0x110, 16}})});
    f.push_back({"ManySpans with the end marker", ManySpans(true)});
    f.push_back({"ManySpans without it", ManySpans(false)});
    // A count that runs past the stream's end: the stream is cut inside it.
    StreamBuilder cut = Records({{0x100, 16}, {0x110, 16}});
    cut.bytes().resize(cut.bytes().size() - 3);
    f.push_back({"cut inside the second record", cut});
    StreamBuilder cutChecksum = Records({{0x100, 16}, {0x110, 16}});
    cutChecksum.bytes().pop_back();
    f.push_back({"cut before the last checksum", cutChecksum});
    return f;
}

TEST(PlugLookupDifferential, HandMadeStreamsAnswerAsTheWalk) {
    for (Fixture& f : Fixtures()) {
        SCOPED_TRACE(f.what);
        Stream& s = f.stream.bytes();
        // Every address of every record, as the walk reads them here.
        std::vector<std::pair<std::uint32_t, std::size_t>> made;
        for (std::size_t at = 0; at + 5 <= s.size(); at += s[at] + 1u) {
            if (s[at] == 0) {
                continue;
            }
            made.emplace_back(
                std::uint32_t{s[at + 1]} << 24 | s[at + 2] << 16 | s[at + 3] << 8 | s[at + 4],
                s[at] < 5 ? 0 : s[at] - 5u);
        }
        ExpectLookupsAsTheWalk(s, AddressesOf(made));
    }
}

// A random stream around `base`: records that mostly continue the run
// before them, with overlaps, empty records, records at the top, and every
// way of ending.
struct RandomStream {
    Stream bytes;
    std::vector<std::pair<std::uint32_t, std::size_t>> made;
};

RandomStream MakeRandomStream(std::mt19937& rng, std::uint32_t base) {
    auto pick = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
    RandomStream r;
    StreamBuilder b;
    const unsigned records = pick(4) == 0 ? pick(240) : pick(40);
    std::uint32_t next = base;
    std::size_t length = 16;
    for (unsigned i = 0; i < records; ++i) {
        if (const unsigned l = pick(10); l == 0) {
            length = 0;
        } else if (l < 3) {
            length = 1 + pick(250);
        } else if (l < 5) {
            length = 16;
        }  // otherwise the length before
        std::uint32_t address = next;
        if (const unsigned a = pick(20); a < 3 && !r.made.empty()) {
            const auto& [first, n] = r.made[pick(static_cast<unsigned>(r.made.size()))];
            address = first + pick(static_cast<unsigned>(n) + 1);  // overlaps
        } else if (a < 5) {
            address = 0xFFFFFFFFu - pick(300);
        } else if (a < 8) {
            address = base + pick(0x4000);
        }
        b.Record(address, length, static_cast<std::uint8_t>(rng()));
        r.made.emplace_back(address, length);
        next = address + static_cast<std::uint32_t>(length);
    }
    switch (pick(6)) {
        case 0:  // cut anywhere
            if (!b.bytes().empty()) {
                b.bytes().resize(pick(static_cast<unsigned>(b.bytes().size())));
            }
            break;
        case 1:  // a count below 5, and records the walk must not reach
            b.Raw({static_cast<std::uint8_t>(1 + pick(4))}).Record(base, 16).End();
            break;
        case 2:  // no end marker
            break;
        case 3:  // records behind the end marker
            b.End().Record(base, 16).End();
            break;
        default:
            b.End();
            break;
    }
    r.bytes = b.bytes();
    return r;
}

constexpr std::uint32_t kSeed = 20261222;

TEST(PlugLookupDifferential, RandomStreamsAnswerAsTheWalk) {
    std::mt19937 rng(kSeed);
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE(i);
        RandomStream r = MakeRandomStream(rng, 0x3F0000);
        std::set<std::uint32_t> addresses = AddressesOf(r.made);
        for (int k = 0; k < 16; ++k) {
            addresses.insert(0x3F0000 + static_cast<std::uint32_t>(rng() % 0x4400));
        }
        ExpectLookupsAsTheWalk(r.bytes, addresses);
    }
}

// Plugs at record edges, across gaps and round the top of the address
// space, several over one index as PlugImage makes them.
TEST(PlugLookupDifferential, PlugBytesWritesWhatTheWalkWrites) {
    std::mt19937 rng(kSeed + 1);
    std::vector<std::uint8_t> source(0x10000);
    for (std::uint8_t& byte : source) {
        byte = static_cast<std::uint8_t>(rng());
    }
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        RandomStream r = MakeRandomStream(rng, 0x3F0000);
        const std::set<std::uint32_t> edges = AddressesOf(r.made);
        const std::vector<std::uint32_t> starts(edges.begin(), edges.end());
        Stream throughIndex = r.bytes;
        Stream onItsOwn = r.bytes;
        Stream walked = r.bytes;
        ImageAddressIndex index(throughIndex);
        for (int plug = 0; plug < 8; ++plug) {
            const std::uint32_t address = starts[rng() % starts.size()];
            const auto count = static_cast<std::uint16_t>(rng() % 16 == 0 ? rng() : rng() % 300);
            const std::uint8_t* from = source.data() + rng() % 256;
            const std::size_t available = source.data() + source.size() - from;
            const auto n = static_cast<std::uint16_t>(count < available ? count : available);
            image::PlugBytes(index, address, n, from);
            plug_on_its_own::PlugBytes(onItsOwn, address, n, from);
            WalkPlug(walked, address, n, from);
        }
        ASSERT_EQ(throughIndex, walked);
        ASSERT_EQ(onItsOwn, walked);
    }
}

// The whole plug table over streams around its addresses, with the file name
// and a record of the asked length for every code.
TEST(PlugLookupDifferential, PlugImageWritesWhatTheWalkWrites) {
    constexpr char kFileName[] = "S10008c3.HEX";  // with its zero: 13 bytes
    image_test::PdaBuilder builder;
    std::set<std::uint32_t> codes;
    for (const image::PlugEntry& entry : image::kPlugEntries) {
        if (entry.code != image::kFileNamePlug && codes.insert(entry.code).second) {
            builder.Record(static_cast<std::uint16_t>(entry.code),
                           image_test::Bytes(entry.length, static_cast<std::uint8_t>(entry.code)));
        }
    }
    image::PdaStore pda{};
    builder.End().Into(pda);

    std::mt19937 rng(kSeed + 2);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE(i);
        RandomStream r =
            MakeRandomStream(rng, 0x3FBF00 + static_cast<std::uint32_t>(rng() % 0x1E00));
        Stream plugged = r.bytes;
        Stream walked = r.bytes;
        image::PlugImage(image::FirmwareImage(plugged), pda, image::kPlugTable);
        for (const image::PlugEntry& entry : image::kPlugEntries) {
            if (entry.code == image::kFileNamePlug) {
                WalkPlug(walked, entry.plugAddress, sizeof kFileName,
                         reinterpret_cast<const std::uint8_t*>(kFileName));
                continue;
            }
            const std::vector<std::uint8_t> data =
                image_test::Bytes(entry.length, static_cast<std::uint8_t>(entry.code));
            WalkPlug(walked, entry.plugAddress, data.size(), data.data());
        }
        ASSERT_EQ(plugged, walked);
    }
}

}  // namespace
