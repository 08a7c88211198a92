// The check of a run: its first answer stands, whatever later happens to the
// stream (plugging changes data bytes under unchanged checksums).
#include "image/RunImageCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ImageDamages.h"
#include "ReferenceDigest.h"
#include "support/StreamBuilder.h"

namespace {

using image_test::StreamBuilder;

std::vector<std::uint8_t> OneRecord() {
    StreamBuilder b;
    b.Record(0x3F1800, 4).End();
    return b.bytes();
}

constexpr std::size_t kData = 5;  // the record's first data byte

TEST(RunImageCheckTest, TheFirstAnswerStandsForTheRun) {
    struct Case {
        const char* what;
        bool damagedFirst;
        // Done once to damage (when damagedFirst) and once to plug or mend.
        void (*change)(std::vector<std::uint8_t>& s, bool undo);
    };
    const Case cases[] = {
        {"intact, then plugged", false, [](auto& s, bool) { s[kData] ^= 0xFF; }},
        {"damaged, then mended", true, [](auto& s, bool) { s[kData] ^= 0xFF; }},
        {"damaged with its checksum fixed, then mended", true,
         [](auto& s, bool undo) { image_damage::Retouch(s, 0, kData, undo ? -1 : 1); }},
    };
    const std::uint32_t built = image_test::ReferenceDigest(OneRecord());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> stream = OneRecord();
        if (c.damagedFirst) {
            c.change(stream, false);
        }
        image::RunImageCheck check(built);
        EXPECT_EQ(check.Intact(stream), !c.damagedFirst);
        // The other way round: a plugged byte, or the damage undone.
        c.change(stream, true);
        EXPECT_EQ(check.Intact(stream), !c.damagedFirst);
        EXPECT_EQ(image::RunImageCheck(built).Intact(stream), c.damagedFirst);
    }
}

}  // namespace
