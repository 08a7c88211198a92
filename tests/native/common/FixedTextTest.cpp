// The program's own number formats give what printf's "%x" and "%d" give
// (the C library is the reference: the texts shown must not change), and a
// text that does not fit is cut at the capacity, marked and still ended.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "common/FixedText.h"

namespace {

std::string Printf(const char* format, auto... values) {
    char text[64];
    const int length = std::snprintf(text, sizeof text, format, values...);
    return std::string(text, static_cast<std::size_t>(length));
}

TEST(FixedText, HexadecimalAsPrintfWritesIt) {
    const std::uint32_t values[] = {0,     1,        9,           0xa,         0xf,        0x10,
                                    0x7a,  0x83,     0xff,        0x362,       0xffff,     0x10000,
                                    12345, 0xabcdef, 0x80000000u, 0xfffffffeu, 0xffffffffu};
    for (const std::uint32_t value : values) {
        SCOPED_TRACE(value);
        text::FixedText<8> hex;
        hex.AppendHex(value);
        EXPECT_EQ(hex.view(), Printf("%x", static_cast<unsigned>(value)));
        EXPECT_FALSE(hex.cut());
    }
}

TEST(FixedText, DecimalAsPrintfWritesIt) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int32_t values[] = {
        0, 1, -1, 9, 10, -10, 31, 87, 1168, 100000, -99999, kMax, kMin, kMin + 1,
        // error codes of 32 bits as a signed number
        static_cast<std::int32_t>(0xC0000001u), static_cast<std::int32_t>(0xFFFFFFFFu)};
    for (const std::int32_t value : values) {
        SCOPED_TRACE(value);
        text::FixedText<11> decimal;
        decimal.AppendDecimal(value);
        EXPECT_EQ(decimal.view(), Printf("%d", static_cast<int>(value)));
        EXPECT_FALSE(decimal.cut());
    }
}

TEST(FixedText, ATextOfPiecesAsPrintfJoinsThem) {
    struct Case {
        std::uint32_t a, b, c;
    };
    const Case cases[] = {{0, 0, 0},   {3, 6, 2},         {0, 8, 3},
                          {1, 7, 0xc}, {0x12, 0x3, 0x45}, {0xffffffffu, 0xffffffffu, 0xffffffffu}};
    for (const Case& c : cases) {
        text::FixedText<31> version;
        version.AppendHex(c.a).Append(".").AppendHex(c.b).AppendHex(c.c);
        EXPECT_EQ(version.view(), Printf("%x.%x%x", static_cast<unsigned>(c.a),
                                         static_cast<unsigned>(c.b), static_cast<unsigned>(c.c)));
        EXPECT_FALSE(version.cut());
    }
    text::FixedText<39> error("SetOIDData ERROR:");
    error.AppendDecimal(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(error.view(), Printf("SetOIDData ERROR:%d", std::numeric_limits<int>::min()));
}

TEST(FixedText, WhatDoesNotFitIsCutAtTheCapacityAndMarked) {
    struct Case {
        const char* name;
        const char* first;
        const char* second;
        bool cut;
    };
    const Case cases[] = {
        {"fits with room", "ab", "c", false},
        {"fits exactly", "abc", "de", false},
        {"one too many", "abc", "def", true},
        {"the first alone too long", "abcdefgh", "", true},
        {"nothing to a full text", "abcde", "", false},
        {"more to a full text", "abcde", "f", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text::FixedText<5> text(c.first);
        text.Append(c.second);
        // snprintf with room for 5 characters and the zero cuts the same way.
        char reference[6];
        (void)std::snprintf(reference, sizeof reference, "%s%s", c.first, c.second);
        EXPECT_EQ(text.view(), reference);
        EXPECT_EQ(text.c_str()[text.size()], '\0');
        EXPECT_EQ(text.cut(), c.cut);
    }
    text::FixedText<3> number;
    number.AppendDecimal(-1234);
    EXPECT_EQ(number.view(), "-12");
    EXPECT_TRUE(number.cut());
    number = "ok";
    EXPECT_EQ(number.view(), "ok");
    EXPECT_FALSE(number.cut()) << "assigning starts afresh";
}

TEST(FixedText, ALengthWrittenFromOutsideIsHeldToTheCapacity) {
    text::FixedText<4> text;
    std::memcpy(text.storage(), "abcd", text.capacity() + 1);
    text.SetLength(6);
    EXPECT_EQ(text.view(), "abcd");
    EXPECT_EQ(text.c_str()[4], '\0');
    text.SetLength(2);
    EXPECT_EQ(text.view(), "ab");
    EXPECT_EQ(text.c_str()[2], '\0');
}

}  // namespace
