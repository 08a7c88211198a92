// Scenario texts: which lines the card takes, and the number of the first
// one it does not.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "testbed/card/CardModel.h"

namespace {

int Apply(card::CardModel& card, const std::string& text) {
    return card.ApplyScenario(text.data(), text.size());
}

TEST(ScenarioTest, FirstBadLineIsReported) {
    struct Case {
        const char* what;
        std::string text;
        int badLine;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"comments, blank lines and CRLF", "# a card\r\n\r\n   \n\tvxd = absent\r\n", 0},
        {"no newline after the last line", "nt_device = absent", 0},
        {"the host's key is not the card's", "windows = anything at all\n", 0},
        {"the host's network class keys are not the card's",
         "net_class_key = 0001 ndis.vxd,tnvd.vxd\nnet_class_key = 00000\n"
         "net_class_key_hex = 0002 74 6e 76 64 zz\n",
         0},
        {"a key that merely begins like a host's", "net_class = 0001\n", 1},
        {"blanks around key and value", "  bind_key\t=\t0003  \n", 0},
        {"hexadecimal number", "error = 0x1F\n", 0},
        {"no equals sign", "vxd absent\n", 1},
        {"unknown key", "vxd = absent\nflavour = mint\n", 2},
        {"empty key", "= present\n", 1},
        {"presence misspelt", "\n\nw2k_control = gone\n", 3},
        {"bind answer unknown", "bind_other = maybe\n", 1},
        {"the largest number", "error = 4294967295\n", 0},
        {"number too large", "error = 4294967296\n", 1},
        {"number not a number", "error = 12a\n", 1},
        {"bare hexadecimal prefix", "error = 0x\n", 1},
        {"odd hex digits", "enum_reply = 01 0\n", 1},
        {"raw reply as long as the reply buffer", "enum_reply = " + std::string(512, '0') + "\n",
         0},
        {"raw reply longer than the reply buffer", "enum_reply = " + std::string(514, '0') + "\n",
         1},
        {"bind key as long as its field", "bind_key = 0123456\n", 0},
        {"bind key longer than its field", "bind_key = 01234567\n", 1},
        // A whole raw production data area, padded with blanks inside the
        // value to 4095 and 4096 characters.
        {"the longest line", "pda =" + std::string(4095 - 5 - 2048, ' ') + std::string(2048, '0'),
         0},
        {"a line one character longer",
         "pda =" + std::string(4096 - 5 - 2048, ' ') + std::string(2048, '0'), 1},
        {"line longer than a line may be", "enum_first = " + std::string(1100, 'x') + "\n", 1},
        {"name as long as its field", "adapter_device = " + std::string(127, 'x') + "\n", 0},
        {"name one longer than its field", "adapter_device = " + std::string(128, 'x') + "\n", 1},
        {"name longer than its field", "adapter_device = " + std::string(200, 'x') + "\n", 1},
        {"request delay of a minute", "request_delay_ms = 60000\n", 0},
        {"request delay over a minute", "request_delay_ms = 60001\n", 1},
        // A real card's pace, by kind of request.
        {"delay by OID name", "delay = OID_DOWNLOAD_CHECK 1200\n", 0},
        {"delay by OID number", "delay = 0xFFFFFF5A 2500\n", 0},
        {"delay of the bind and the enumerate request", "delay = bind 5\ndelay = enum@3 0\n", 0},
        {"delay of a minute", "delay = OID_APPLY_FIRMWARE 60000\n", 0},
        {"delay over a minute", "delay = OID_APPLY_FIRMWARE 60001\n", 1},
        {"delay of an OID outside the contract", "delay = 0x12345678 5\n", 1},
        {"delay of an unknown request", "delay = OID_NOTHING 5\n", 1},
        {"delay of the 0th request", "delay = OID_GET_PDA@0 5\n", 1},
        {"delay without its time", "delay = OID_GET_PDA\n", 1},
        {"delay with a word too many", "delay = OID_GET_PDA 5 ms\n", 1},
        {"sixteen delays",
         [] {
             std::string lines;
             for (int i = 1; i <= 16; ++i) {
                 lines += "delay = OID_DOWNLOAD_DATA@" + std::to_string(i) + " 1\n";
             }
             return lines;
         }(),
         0},
        {"seventeen delays",
         [] {
             std::string lines;
             for (int i = 1; i <= 17; ++i) {
                 lines += "delay = OID_DOWNLOAD_DATA@" + std::to_string(i) + " 1\n";
             }
             return lines;
         }(),
         17},
    };
    for (const Case& c : cases) {
        auto card = std::make_unique<card::CardModel>();
        EXPECT_EQ(Apply(*card, c.text), c.badLine) << c.what;
    }
}

TEST(ScenarioTest, TakenLinesChangeTheCard) {
    auto card = std::make_unique<card::CardModel>();
    ASSERT_EQ(Apply(*card,
                    "vxd = absent\n"
                    "w2k_adapter = absent\n"
                    "adapter_device = Card0\n"
                    "bind_key = 0007\n"
                    "bind_match = refuse\n"
                    "bind_other = bound\n"
                    "error = 1167\n"
                    "enum = refuse\n"
                    "enum_reply = 01 00 00 00 41 00\n"),
              0);
    const card::Settings& s = card->settings();
    EXPECT_FALSE(s.DevicePresent(card::Device::Vxd));
    EXPECT_TRUE(s.DevicePresent(card::Device::Nt));
    EXPECT_TRUE(s.DevicePresent(card::Device::W2kControl));
    EXPECT_FALSE(s.DevicePresent(card::Device::W2kAdapter));
    EXPECT_STREQ(s.adapterDevice, "Card0");
    EXPECT_STREQ(s.bindKey, "0007");
    EXPECT_EQ(s.bindMatch, card::BindAnswer::Refuse);
    EXPECT_EQ(s.bindOther, card::BindAnswer::Bound);
    EXPECT_EQ(s.refuseError, 1167u);
    EXPECT_TRUE(s.enumRefused);
    ASSERT_EQ(s.enumReplyLength, 6);
    EXPECT_EQ(s.enumReply[4], 0x41);
}

}  // namespace
