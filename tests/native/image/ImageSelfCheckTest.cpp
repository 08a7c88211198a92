// The image's own check over small streams with one fault each, with the
// digest the build stored, and over the embedded image before and after
// plugging.
#include "image/ImageSelfCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

#include "ImageDamages.h"
#include "PdaBuilder.h"
#include "ReferenceDigest.h"
#include "image/FirmwareImage.h"
#include "image/PdaStore.h"
#include "image/PlugTable.h"
#include "image/Plugging.h"
#include "support/ImageFacts.h"
#include "support/StreamBuilder.h"

namespace {

using image::ImageDamage;
using image_test::StreamBuilder;

// Three records of 16, 2 and 4 data bytes: positions 0, 22 and 30; the end
// marker at 40.
StreamBuilder ThreeRecords() {
    StreamBuilder b;
    b.Record(0x3F1800, 16).Record(0x3F1810, 2).Record(0x3FF000, 4);
    return b;
}

std::vector<std::uint8_t> Intact() {
    StreamBuilder b = ThreeRecords();
    b.End();
    return b.bytes();
}

// Intact()'s first record, then a record of count `count` whose checksum
// fits its bytes, then the end marker.
std::vector<std::uint8_t> CountBelowFive(std::uint8_t count) {
    StreamBuilder b;
    b.Record(0x3F1800, 16);
    std::vector<std::uint8_t> s = b.bytes();
    unsigned sum = count;
    s.push_back(count);
    for (std::uint8_t i = 1; i < count; ++i) {
        s.push_back(0x3F);
        sum += 0x3F;
    }
    s.push_back(static_cast<std::uint8_t>(~sum));
    s.push_back(0);
    return s;
}

struct DamageCase {
    const char* name;
    std::function<std::vector<std::uint8_t>()> stream;
    ImageDamage damage;
    std::size_t position;
};

std::ostream& operator<<(std::ostream& out, const DamageCase& c) {
    return out << c.name;
}

// Intact() with one change.
std::function<std::vector<std::uint8_t>()> Changed(
    std::function<void(std::vector<std::uint8_t>&)> change) {
    return [change] {
        std::vector<std::uint8_t> s = Intact();
        change(s);
        return s;
    };
}

const DamageCase kCases[] = {
    {"intact", Intact, ImageDamage::None, 40},
    {"only the end marker", [] { return std::vector<std::uint8_t>{0}; }, ImageDamage::None, 0},
    {"a data byte of the second record flipped", Changed([](auto& s) { s[22 + 5] ^= 0x01; }),
     ImageDamage::Checksum, 22},
    {"an address byte of the third record changed", Changed([](auto& s) { s[30 + 2] ^= 0x80; }),
     ImageDamage::Checksum, 30},
    {"the first record's checksum byte changed", Changed([](auto& s) { s[21] ^= 0xFF; }),
     ImageDamage::Checksum, 0},
    {"the third record's count one byte too short (a record with 3 data bytes)",
     Changed([](auto& s) { s[30] = 8; }), ImageDamage::Count, 30},
    {"a count below 5", Changed([](auto& s) { s[22] = 4; }), ImageDamage::Count, 22},
    // Counts 3 and 1 leave an even number for the data: only the rule of 5
    // refuses them, also with a checksum that fits their bytes.
    {"a count of 3 with a checksum that fits", [] { return CountBelowFive(3); }, ImageDamage::Count,
     22},
    {"a count of 1 with a checksum that fits", [] { return CountBelowFive(1); }, ImageDamage::Count,
     22},
    {"a count of 5: a record without data bytes",
     [] {
         StreamBuilder b;
         b.Record(0x3F1800, 16).Record(0x3F1810, 0).End();
         return b.bytes();
     },
     ImageDamage::None, 28},
    {"the end marker where the second record's count stands", Changed([](auto& s) { s[22] = 0; }),
     ImageDamage::EndMarker, 22},
    {"no end marker after the last record", [] { return ThreeRecords().bytes(); },
     ImageDamage::EndMarker, 40},
    {"the end marker followed by another byte", Changed([](auto& s) { s.push_back(0); }),
     ImageDamage::EndMarker, 40},
    {"an empty stream", [] { return std::vector<std::uint8_t>{}; }, ImageDamage::EndMarker, 0},
    {"the stream cut inside the third record", Changed([](auto& s) { s.resize(35); }),
     ImageDamage::Truncated, 30},
    {"the stream cut before the third record's checksum", Changed([](auto& s) { s.resize(39); }),
     ImageDamage::Truncated, 30},
    {"the end marker replaced by a count", Changed([](auto& s) { s[40] = 21; }),
     ImageDamage::Truncated, 40},
};

class ImageSelfCheck : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ImageSelfCheck, FindsTheFaultAndWhereItIs) {
    const DamageCase& c = GetParam();
    const std::vector<std::uint8_t> stream = c.stream();
    const image::ImageCheck check = image::CheckImageStream(stream);
    EXPECT_EQ(check.damage, c.damage);
    EXPECT_EQ(check.position, c.position);
    EXPECT_EQ(check.intact(), c.damage == ImageDamage::None);
}

INSTANTIATE_TEST_SUITE_P(Streams, ImageSelfCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::to_string(info.index); });

using image_test::ReferenceDigest;

struct BuiltCase {
    const char* name;
    void (*change)(std::vector<std::uint8_t>& s);
    ImageDamage damage;
    std::size_t position;
};

std::ostream& operator<<(std::ostream& out, const BuiltCase& c) {
    return out << c.name;
}

using image_damage::Retouch;

// Intact() changed as each says; every record of the Digest rows still reads
// well, so the record check alone would pass them.
const BuiltCase kBuiltCases[] = {
    {"intact", [](auto&) {}, ImageDamage::None, 40},
    {"two data bytes of the first record changed by +1 and -1",
     [](auto& s) {
         ++s[5 + 2];
         --s[5 + 9];
     },
     ImageDamage::Digest, 41},
    {"a data byte of the first record changed, its checksum fixed",
     [](auto& s) { Retouch(s, 0, 5, 1); }, ImageDamage::Digest, 41},
    {"a data byte of the second record changed, its checksum fixed",
     [](auto& s) { Retouch(s, 22, 5 + 1, 0x80); }, ImageDamage::Digest, 41},
    {"a data byte of the last record changed, its checksum fixed",
     [](auto& s) { Retouch(s, 30, 5 + 3, 0x7F); }, ImageDamage::Digest, 41},
    {"the first record's address moved onto the second's, its checksum fixed",
     [](auto& s) { Retouch(s, 0, 4, 0x10); }, ImageDamage::Digest, 41},
    {"the second and third records swapped",
     [](auto& s) { std::rotate(s.begin() + 22, s.begin() + 30, s.begin() + 40); },
     ImageDamage::Digest, 41},
    // The record check comes first and names the record.
    {"a data byte of the second record flipped", [](auto& s) { s[22 + 5] ^= 0x01; },
     ImageDamage::Checksum, 22},
    {"the end marker followed by another byte", [](auto& s) { s.push_back(0); },
     ImageDamage::EndMarker, 40},
};

class BuiltImageCheck : public ::testing::TestWithParam<BuiltCase> {};

TEST_P(BuiltImageCheck, FindsDamageThatKeepsEveryRecordsSum) {
    const BuiltCase& c = GetParam();
    const std::vector<std::uint8_t> built = Intact();
    std::vector<std::uint8_t> stream = built;
    c.change(stream);
    const image::ImageCheck check = image::CheckBuiltImage(stream, ReferenceDigest(built));
    EXPECT_EQ(check.damage, c.damage);
    EXPECT_EQ(check.position, c.position);
    if (c.damage == ImageDamage::Digest) {
        EXPECT_TRUE(image::CheckImageStream(stream).intact()) << "not a damage that keeps the sums";
    }
}

INSTANTIATE_TEST_SUITE_P(Streams, BuiltImageCheck, ::testing::ValuesIn(kBuiltCases),
                         [](const auto& info) { return std::to_string(info.index); });

// The digest is compared exactly: one off either way is damage.
TEST(BuiltImageCheckDigest, AnyOtherDigestIsDamage) {
    const std::vector<std::uint8_t> stream = Intact();
    const std::uint32_t digest = ReferenceDigest(stream);
    EXPECT_TRUE(image::CheckBuiltImage(stream, digest).intact());
    EXPECT_EQ(image::CheckBuiltImage(stream, digest + 1).damage, ImageDamage::Digest);
    EXPECT_EQ(image::CheckBuiltImage(stream, digest - 1).damage, ImageDamage::Digest);
}

// The embedded image passes as built and fails once plugged: the check must
// come before the first plugging, and its answer must be kept.
TEST(EmbeddedImageSelfCheck, PassesAsBuiltAndFailsOncePlugged) {
    const auto embedded = image::EmbeddedFirmwareImage().Stream();
    std::vector<std::uint8_t> stream(embedded.begin(), embedded.end());
    const image::ImageCheck built = image::CheckImageStream(stream);
    EXPECT_TRUE(built.intact());
    EXPECT_EQ(built.position, image_test::kStreamSize - 1);

    // One production record and the file name.
    image::PdaStore pda{};
    image_test::PdaBuilder().Record(0x0001, image_test::Bytes(8, 0x40)).End().Into(pda);
    image::PlugImage(image::FirmwareImage(stream), pda, image::kPlugTable);
    ASSERT_NE(stream, std::vector<std::uint8_t>(embedded.begin(), embedded.end()));
    EXPECT_EQ(image::CheckImageStream(stream).damage, ImageDamage::Checksum);
}

}  // namespace
