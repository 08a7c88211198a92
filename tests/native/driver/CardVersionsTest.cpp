// The version texts and numbers decoded from the answer bytes, and the
// description's end.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "driver/CardVersions.h"

namespace {

using Answer = std::array<std::uint8_t, driver::kVersionAnswerSize>;

struct Case {
    Answer answer;  // bytes 0 to 5 of the data area
    const char* text;
    std::int32_t number;
};

// Each case's answer decoded by `decode` gives its text and number.
template <std::size_t N>
void ExpectDecoded(driver::Version (*decode)(driver::VersionAnswer), const Case (&cases)[N]) {
    for (const Case& c : cases) {
        std::string bytes;
        for (const std::uint8_t b : c.answer) {
            bytes += std::to_string(b) + " ";
        }
        SCOPED_TRACE(bytes);
        const driver::Version v = decode(c.answer);
        EXPECT_STREQ(v.text.c_str(), c.text);
        EXPECT_EQ(v.number, c.number);
    }
}

TEST(CardVersionsTest, FirmwareFiguresAreBytes2And4And0AndTheNumberLeavesByte0Out) {
    const Case cases[] = {
        {{0x03, 0x00, 0x00, 0x00, 0x08, 0x00}, "0.83", 128},
        {{0x05, 0x00, 0x00, 0x00, 0x07, 0x00}, "0.75", 112},
        {{0x02, 0x00, 0x01, 0x00, 0x00, 0x00}, "1.02", 1},
        {{0x03, 0x00, 0x00, 0x00, 0x0A, 0x00}, "0.a3", 160},
        // Bytes 1, 3 and 5 take no part.
        {{0x03, 0xFF, 0x00, 0xFF, 0x08, 0xFF}, "0.83", 128},
        // Bytes with the top bit set are not negative.
        {{0xAB, 0x00, 0x12, 0x00, 0xFF, 0x00}, "12.ffab", 0xFF * 16 + 0x12},
        // What a refused query leaves: the zeros written before it.
        {{0, 0, 0, 0, 0, 0}, "0.00", 0},
    };
    ExpectDecoded(driver::DecodeFirmwareVersion, cases);
}

TEST(CardVersionsTest, DriverFiguresAreWords0And1And2WithAllTheirBits) {
    const Case cases[] = {
        {{0x03, 0x00, 0x06, 0x00, 0x02, 0x00}, "3.62", 866},
        {{0x03, 0x00, 0x06, 0x00, 0x01, 0x00}, "3.61", 865},
        {{0x04, 0x00, 0x00, 0x00, 0x00, 0x00}, "4.00", 1024},
        // A two-digit middle figure, weighing 16 for each of its units.
        {{0x03, 0x00, 0x10, 0x00, 0x02, 0x00}, "3.102", 866 - 6 * 16 + 16 * 16},
        // Words are little-endian: the high byte of word 0 counts.
        {{0x03, 0x01, 0x06, 0x00, 0x02, 0x00}, "103.62", 0x10362},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         "ffff.ffffffff",
         (0xFFFF * 16 + 0xFFFF) * 16 + 0xFFFF},
        {{0, 0, 0, 0, 0, 0}, "0.00", 0},
    };
    ExpectDecoded(driver::DecodeDriverVersion, cases);
}

TEST(CardVersionsTest, TheDescriptionEndsAtItsZeroByteOrWithTheArea) {
    struct DescriptionCase {
        std::vector<std::uint8_t> area;
        std::string text;
    };
    const DescriptionCase cases[] = {
        {{'A', 'B', 'C', 0, 'D'}, "ABC"},
        {{0, 'A'}, ""},
        {{'A', 'B', 'C'}, "ABC"},
        {{}, ""},
    };
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(driver::DescriptionText(c.area), c.text);
    }
}

}  // namespace
