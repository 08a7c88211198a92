// The record walk over the production data store.
#include <gtest/gtest.h>

#include <memory>

#include "PdaBuilder.h"
#include "image/FindPdaRecord.h"

namespace {

using image::FindPdaRecord;
using image::PdaStore;
using image_test::Bytes;
using image_test::PdaBuilder;

// On the heap, exactly the store's size: a read past its 512 words is an
// AddressSanitizer error.
std::unique_ptr<PdaStore> Store(const PdaBuilder& builder) {
    auto store = std::make_unique<PdaStore>();
    builder.Into(*store);
    return store;
}

std::ptrdiff_t Offset(const PdaStore& store, const std::uint8_t* found) {
    return found == nullptr ? -1 : found - store.bytes;
}

struct Lookup {
    const char* name;
    PdaBuilder pda;
    image::PDR pdr;
    std::uint16_t length;
    std::ptrdiff_t expected;  // byte offset of the data, -1: not found
};

TEST(FindPdaRecordTest, Lookups) {
    const Lookup cases[] = {
        {"first record", PdaBuilder().Record(0x0202, Bytes(100, 1)).End(), 0x0202, 100, 4},
        {"after another record",
         PdaBuilder().Record(0x0001, Bytes(8, 1)).Record(0x0105, Bytes(2, 9)).End(), 0x0105, 2,
         2 * (6 + 2)},
        {"length word one short", PdaBuilder().RecordWithLength(0x0202, 50, Bytes(100, 1)).End(),
         0x0202, 100, -1},
        {"length word one long", PdaBuilder().RecordWithLength(0x0202, 52, Bytes(100, 1)).End(),
         0x0202, 100, -1},
        {"only the first record of a code counts",
         PdaBuilder()
             .RecordWithLength(0x0202, 50, Bytes(98, 1))
             .Record(0x0202, Bytes(100, 1))
             .End(),
         0x0202, 100, -1},
        {"the first of two right ones",
         PdaBuilder().Record(0x0105, Bytes(2, 1)).Record(0x0105, Bytes(2, 7)).End(), 0x0105, 2, 4},
        {"behind the end record", PdaBuilder().End().Record(0x0202, Bytes(100, 1)), 0x0202, 100,
         -1},
        {"the end record is never a match", PdaBuilder().End(), 0x0000, 2, -1},
        {"a code of 0 that is not the end record", PdaBuilder().Record(0x0000, Bytes(4, 1)).End(),
         0x0000, 4, 4},
        {"length 0 advances one word and never matches",
         PdaBuilder().Word(0).Word(0x0202).Word(51).Word(0x0202), 0x0202, 100, -1},
        // Compared without 16-bit wrap: 2 × 0 is not 0xFFFE + 2.
        {"no 16-bit wrap", PdaBuilder().Word(0).Word(0x0300).End(), 0x0300, 0xFFFE, -1},
        {"a record reaching past the store",
         PdaBuilder().RecordWithLength(0x0001, 505, {}).PadTo(506).RecordWithLength(0x0203, 65, {}),
         0x0203, 128, -1},
        // Its length word at 509, code at 510, data at 511 and 512: two bytes
        // from beyond the store would be plugged.
        {"a record one word past the store",
         PdaBuilder().RecordWithLength(0x0001, 508, {}).PadTo(509).RecordWithLength(0x0104, 3, {}),
         0x0104, 4, -1},
        // Its length word at 510, its code the store's last word: inside, with
        // no data.
        {"a record of its code word alone, the store's last",
         PdaBuilder().RecordWithLength(0x0001, 509, {}).PadTo(510).RecordWithLength(0x0104, 1, {}),
         0x0104, 0, 2 * 512},
        {"zeros only: no end record", PdaBuilder(), 0x0202, 100, -1},
    };
    for (const Lookup& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = Store(c.pda);
        EXPECT_EQ(Offset(*store, FindPdaRecord(*store, c.pdr, c.length)), c.expected);
    }
}

TEST(FindPdaRecordTest, RecordEndingAtTheLastWordIsFound) {
    // A long record, then one whose one data word is the store's last.
    PdaBuilder pda;
    pda.RecordWithLength(0x0001, 508, {}).PadTo(509).Record(0x0104, Bytes(2, 0x55));
    const auto store = Store(pda);
    ASSERT_EQ(Offset(*store, FindPdaRecord(*store, 0x0104, 2)), 2 * 511);
}

TEST(FindPdaRecordTest, WalkEndingOnTheLastWordReadsNothingPast) {
    // The walk lands on word 511: a length word without a code word after it.
    PdaBuilder pda;
    pda.RecordWithLength(0x0001, 510, {}).PadTo(511).Word(2);
    const auto store = Store(pda);
    EXPECT_EQ(FindPdaRecord(*store, 0x0000, 2), nullptr);
}

}  // namespace
