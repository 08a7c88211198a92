// The stream digest against zlib's CRC-32, and the digest the converter
// stored beside the embedded image.
#include "image/ImageDigest.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "ReferenceDigest.h"
#include "image/FirmwareImage.h"

namespace {

using image_test::ReferenceDigest;

std::span<const std::uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(StreamDigest, IsTheCrc32CheckValueOf123456789) {
    // The value every CRC-32 catalogue gives for this input.
    EXPECT_EQ(image::StreamDigest(Bytes("123456789")), 0xCBF43926u);
}

// Its table is made when the program is compiled, so the digest can be too.
constexpr std::array<std::uint8_t, 9> kCheckInput = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
static_assert(image::StreamDigest(kCheckInput) == 0xCBF43926u);

TEST(StreamDigest, AgreesWithZlibOnEveryByteAlone) {
    // A byte alone reaches the table's entry for its complement: every entry once.
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::uint8_t one[] = {static_cast<std::uint8_t>(b)};
        EXPECT_EQ(image::StreamDigest(one), ReferenceDigest(one));
    }
}

TEST(StreamDigest, AgreesWithZlib) {
    std::vector<std::uint8_t> everyByte;
    for (int b = 0; b < 256; ++b) {
        everyByte.push_back(static_cast<std::uint8_t>(b));
    }
    const std::vector<std::uint8_t> inputs[] = {
        {},        {0x00},
        {0xFF},    {0x15, 0x00, 0x3F, 0x18, 0x00},
        everyByte, std::vector<std::uint8_t>(4096, 0xFF),
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.size());
        EXPECT_EQ(image::StreamDigest(input), ReferenceDigest(input));
    }
}

TEST(StreamDigest, TheBuildStoredTheEmbeddedStreamsDigest) {
    const auto stream = image::EmbeddedFirmwareImage().Stream();
    EXPECT_EQ(image::g_firmwareImageDigest, ReferenceDigest(stream));
}

}  // namespace
