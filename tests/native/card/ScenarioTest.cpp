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

// COUNT delay lines, one for each of the first COUNT data requests.
std::string DelayLines(int count) {
    std::string lines;
    for (int i = 1; i <= count; ++i) {
        lines += "delay = OID_DOWNLOAD_DATA@" + std::to_string(i) + " 1\n";
    }
    return lines;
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
        {"sixteen delays", DelayLines(16), 0},
        {"seventeen delays", DelayLines(17), 17},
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

// Each mistake named as the user meets it: the line, the key, what is
// wrong and what the key takes; the value's bounds on both sides.
TEST(ScenarioTest, MistakesAreNamed) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;  // "" when every line is taken
    };
    const std::string hundredBytes = [] {
        std::string bytes;
        for (int i = 0; i < 100; ++i) {
            bytes += "00 ";
        }
        return bytes;
    }();
    const auto lines = [](const char* key, int count, const char* tail) {
        std::string text;
        for (int i = 1; i <= count; ++i) {
            text += std::string(key) + " = OID_GET_PDA@" + std::to_string(i) + " " + tail + "\n";
        }
        return text;
    };
    const Case cases[] = {
        {"a letter left out", "# card\n\nfirmwre_answer = 01 00\n",
         "line 3: firmwre_answer: no such key; the nearest is firmware_answer"},
        {"two letters swapped", "vdx = absent\n", "line 1: vdx: no such key; the nearest is vxd"},
        {"a host's key misspelt", "widnows = win98\n",
         "line 1: widnows: no such key; the nearest is windows"},
        {"a key like none", "flavour = mint\n",
         "line 1: flavour: no such key (docs/virtual-card.md lists them)"},
        {"a word not taken", "w2k_control = gone\n",
         "line 1: w2k_control: \"gone\" is not present or absent"},
        {"a word in the wrong case", "enum = Refuse\n",
         "line 1: enum: \"Refuse\" is not ok or refuse"},
        {"no value", "vxd =\n", "line 1: vxd: no value; it takes present or absent"},
        {"the longest delay", "request_delay_ms = 60000\n", ""},
        {"a delay over a minute", "request_delay_ms = 60001\n",
         "line 1: request_delay_ms: \"60001\" is not a number of milliseconds from 0 to 60000"},
        {"the largest error code", "error = 0xFFFFFFFF\n", ""},
        {"an error code too large", "error = 4294967296\n",
         "line 1: error: \"4294967296\" is not a number from 0 to 4294967295 (decimal, or "
         "hexadecimal after 0x)"},
        {"a text as long as it may be", "bind_key = 0123456\n", ""},
        {"a text one too long", "bind_key = 01234567\n",
         "line 1: bind_key: 8 characters, at most 7"},
        {"hex bytes as many as they may be", "firmware_answer = " + hundredBytes + "\n", ""},
        {"hex bytes one too many", "firmware_answer = " + hundredBytes + "00\n",
         "line 1: firmware_answer: 101 bytes, at most 100"},
        {"a hex digit alone", "enum_reply = 01 0\n",
         "line 1: enum_reply: \"01 0\" is not hex bytes (two digits a byte, blanks between them "
         "allowed)"},
        {"not hex", "pda = 0g\n",
         "line 1: pda: \"0g\" is not hex bytes (two digits a byte, blanks between them allowed)"},
        {"a request no card has", "delay = OID_NOTHING 5\n",
         "line 1: delay: \"OID_NOTHING 5\" is not REQUEST[@N] MS: MS from 0 to 60000 milliseconds, "
         "REQUEST an OID of the driver contract (its name or number), bind or enum, @N the N-th "
         "such request (from 1), every one without it"},
        {"sixteen fault lines", lines("fault", 16, "invalid"), ""},
        {"a fault line too many", lines("fault", 17, "invalid"),
         "line 17: fault: the 17th fault line, at most 16"},
        {"a delay line too many, among other lines",
         "\nvxd = present\n" + lines("delay", 16, "1") + "delay = bind 1\n",
         "line 19: delay: the 17th delay line, at most 16"},
        {"sixteen returned and written lines", lines("returned", 8, "1") + lines("written", 8, "1"),
         ""},
        {"returned and written share their lines",
         lines("returned", 8, "1") + lines("written", 9, "1"),
         "line 17: written: the 17th returned and written line, at most 16"},
        {"no equals sign", "vxd absent\n",
         "line 1: \"vxd absent\" has no '=': a line is KEY = VALUE, a comment after '#', or blank"},
        {"a long value quoted by its beginning", "vxd = " + std::string(41, 'x') + "\n",
         "line 1: vxd: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" is not present or absent"},
        {"no key", "= present\n", "line 1: no key before '=': a line is KEY = VALUE"},
        {"a line too long", "enum_first = " + std::string(4083, 'x') + "\n",
         "line 1: 4096 characters, at most 4095 a line"},
    };
    for (const Case& c : cases) {
        auto settings = std::make_unique<card::Settings>();
        card::ScenarioMistake mistake;
        const int line = settings->ApplyScenario(c.text.data(), c.text.size(), mistake);
        EXPECT_EQ(mistake.text.view(), c.message) << c.what;
        EXPECT_EQ(line, mistake.line) << c.what;
        EXPECT_EQ(line == 0, *c.message == '\0') << c.what;
    }
}

// A scenario with a mistake changes nothing, not even the lines before it.
TEST(ScenarioTest, NothingOfAScenarioWithAMistakeApplies) {
    auto card = std::make_unique<card::CardModel>();
    ASSERT_EQ(Apply(*card, "error = 87\nbind_key = 0002\n"), 0);
    EXPECT_EQ(Apply(*card, "vxd = absent\nerror = 5\ndelay = bind 9\nbind_kye = 0003\n"), 4);
    const card::Settings& s = card->settings();
    EXPECT_TRUE(s.DevicePresent(card::Device::Vxd));
    EXPECT_EQ(s.refuseError, 87u);
    EXPECT_STREQ(s.bindKey, "0002");
    EXPECT_EQ(card->settings().delays.Next(card::RequestKinds::kBind, 0), 0u);
}

}  // namespace
