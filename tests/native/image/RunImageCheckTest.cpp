// The check of a run: its first answer stands, whatever later happens to the
// stream (plugging changes data bytes under unchanged checksums).
#include "image/RunImageCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/StreamBuilder.h"

namespace {

using image_test::StreamBuilder;

std::vector<std::uint8_t> OneRecord() {
    StreamBuilder b;
    b.Record(0x3F1800, 4).End();
    return b.bytes();
}

TEST(RunImageCheckTest, TheFirstAnswerStandsForTheRun) {
    struct Case {
        const char* what;
        bool damagedFirst;
    };
    for (const Case c : {Case{"intact, then plugged", false}, Case{"damaged, then mended", true}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> stream = OneRecord();
        const std::size_t data = 5;  // the record's first data byte
        if (c.damagedFirst) {
            stream[data] ^= 0xFF;
        }
        image::RunImageCheck check;
        EXPECT_EQ(check.Intact(stream), !c.damagedFirst);
        // The other way round: a plugged byte, or the damage undone.
        stream[data] ^= 0xFF;
        EXPECT_EQ(check.Intact(stream), !c.damagedFirst);
        EXPECT_EQ(image::RunImageCheck().Intact(stream), c.damagedFirst);
    }
}

}  // namespace
