// The stream digest against zlib's CRC-32, and the digest the converter
// stored beside the embedded image.
#include "image/ImageDigest.h"

#include <gtest/gtest.h>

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
