// Windows 9x: the VxD, the scan of the network class keys for the card's
// key, and up to 100 bind requests.
#include <cstdio>
#include <string>
#include <vector>

#include "OpenAdapterFixture.h"

namespace driver_test {
namespace {

using card::BindAnswer;

struct Host9x : Host {
    Host9x() : Host("win98") {}

    // The network class keys: `before` other adapters, then the card's key
    // with `value`, then one more adapter.
    void LayOutKeys(int before, const std::string& cardKey, const std::string& value) {
        windows->ClearNetClass();
        for (int i = 0; i < before; ++i) {
            windows->AddNetClassKey("x" + std::to_string(i), "other.vxd");
        }
        windows->AddNetClassKey(cardKey, value);
        windows->AddNetClassKey("last", "other.vxd");
        std::snprintf(card->settings().bindKey, sizeof card->settings().bindKey, "%s",
                      cardKey.c_str());
    }
    void AnswerBinds(BindAnswer match, BindAnswer other) {
        card->settings().bindMatch = match;
        card->settings().bindOther = other;
    }
    // The passes whose bind request named a key.
    std::vector<int> NamingPasses() const {
        std::vector<int> passes;
        const auto binds = Binds();
        for (std::size_t i = 0; i < binds.size(); ++i) {
            if (!AllZero(DataArea(binds[i]))) {
                passes.push_back(static_cast<int>(i));
            }
        }
        return passes;
    }
};

TEST(OpenAdapter9xTest, OpensTheVxdWithoutAccessAndDeletesOnClose) {
    Host9x host;
    ASSERT_TRUE(host.RunOpenAdapter()) << host.windows->TraceText();
    const auto opens = host.windows->CallsTo(sim::Api::CreateFileA);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].name, "\\\\.\\prt119x.vxd");
    EXPECT_EQ(opens[0].access, 0u);
    EXPECT_EQ(opens[0].shareMode, 0u);
    EXPECT_EQ(opens[0].disposition, sys::kOpenExisting);
    EXPECT_EQ(opens[0].flags, sys::kFileFlagDeleteOnClose);
    EXPECT_EQ(host.Channel(), opens[0].result);
}

// Passes 0 to k-1 send an all-zero data area, pass k the card's key name
// and its zero; a bound answer ends the loop without a box.
TEST(OpenAdapter9xTest, CardsKeyAtPositionKIsSentInPassK) {
    for (int k : {0, 1, 2, 7}) {
        SCOPED_TRACE("k = " + std::to_string(k));
        Host9x host;
        host.LayOutKeys(k, "0042", "tnvd.vxd");
        host.AnswerBinds(BindAnswer::Bound, BindAnswer::Refuse);

        ASSERT_TRUE(host.RunOpenAdapter()) << host.windows->TraceText();

        const auto binds = host.Binds();
        ASSERT_EQ(binds.size(), static_cast<std::size_t>(k + 1));
        for (int pass = 0; pass < k; ++pass) {
            EXPECT_TRUE(AllZero(DataArea(binds[pass]))) << "pass " << pass;
        }
        EXPECT_EQ(DataArea(binds[k]), std::string("0042") + std::string(96, '\0'));
        for (const sim::Call& bind : binds) {
            EXPECT_EQ(bind.inSize, driver::kDriverRequestSize);
            EXPECT_EQ(bind.outSize, driver::kDriverRequestSize);
            EXPECT_TRUE(bind.sameBuffer);
            EXPECT_EQ(bind.input[driver::kLengthOffset], driver::kBindLength);
        }
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(host.windows->registry().OpenHandleCount(), 0u) << "every key opened is closed";
    }
}

// A pass that named the key leaves nothing behind for the next pass.
TEST(OpenAdapter9xTest, EveryPassClearsTheDataArea) {
    Host9x host;
    host.LayOutKeys(0, "0000", "tnvd.vxd");
    host.AnswerBinds(BindAnswer::NotBound, BindAnswer::Refuse);

    EXPECT_FALSE(host.RunOpenAdapter());

    EXPECT_EQ(host.NamingPasses(), std::vector<int>{0});
    EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{kCardNotInserted, kBindingFailed}));
}

TEST(OpenAdapter9xTest, OnlyTnvdAtTheValuesStartMatches) {
    struct Case {
        const char* what;
        std::string value;
        bool matches;
    };
    const Case cases[] = {
        {"the card's VxD", "tnvd.vxd", true},
        {"the tag alone", "tnvd", true},
        {"the tag, then anything", "tnvdXYZ,ndis.vxd", true},
        {"99 characters, the most that fit", "tnvd" + std::string(95, 'v'), true},
        {"too long for the value buffer", "tnvd" + std::string(96, 'v'), false},
        {"cut short", "tnv", false},
        {"upper case", "TNVD.vxd", false},
        {"first letter upper case", "Tnvd.vxd", false},
        {"further on", "ndis.vxd,tnvd.vxd", false},
        {"after a blank", " tnvd.vxd", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host9x host;
        host.LayOutKeys(1, "0001", c.value);
        // A bind request that names the key binds; the others are refused.
        host.AnswerBinds(BindAnswer::Bound, BindAnswer::Refuse);

        const bool opened = host.RunOpenAdapter();

        if (c.matches) {
            EXPECT_TRUE(opened);
            EXPECT_EQ(host.NamingPasses(), std::vector<int>{1});
        } else {
            EXPECT_FALSE(opened);
            EXPECT_TRUE(host.NamingPasses().empty());
            EXPECT_EQ(host.Binds().size(), static_cast<std::size_t>(kPasses));
        }
    }
}

TEST(OpenAdapter9xTest, ValueTypeIsNotLookedAt) {
    Host9x host;
    host.LayOutKeys(0, "0000", "other.vxd");
    const std::uint8_t tag[] = {'t', 'n', 'v', 'd'};
    constexpr std::int32_t kRegBinary = 3;
    host.windows->registry().SetValue(std::string(sim::kNetClassPath) + "\\0000", "DeviceVxDs",
                                      kRegBinary, tag, sizeof tag);

    EXPECT_TRUE(host.RunOpenAdapter());
    EXPECT_EQ(host.NamingPasses(), std::vector<int>{0});
}

// The name buffer holds 4 characters and the zero: a longer key name cannot
// be enumerated, so its matching value is never found; the pass still
// sends its bind request, with zeros.
TEST(OpenAdapter9xTest, MatchUnderAFiveCharacterKeyIsNeverFound) {
    Host9x host;
    host.LayOutKeys(0, "00001", "tnvd.vxd");
    host.AnswerBinds(BindAnswer::Bound, BindAnswer::Refuse);

    EXPECT_FALSE(host.RunOpenAdapter());

    EXPECT_TRUE(host.NamingPasses().empty());
    EXPECT_EQ(host.Binds().size(), static_cast<std::size_t>(kPasses));
    const auto enumerations = host.windows->CallsTo(sim::Api::RegEnumKeyExA);
    ASSERT_FALSE(enumerations.empty());
    EXPECT_EQ(enumerations[0].inSize, 5u);
    EXPECT_EQ(enumerations[0].error, sys::kErrorMoreData);
}

// 100 passes, each ending in a box when the driver answers with another
// count, silently when it refuses; then "Binding fail..." with the icon the
// library adds, and the process ends with 1.
TEST(OpenAdapter9xTest, HundredPassesWithoutABoundAnswer) {
    struct Case {
        const char* what;
        BindAnswer answer;
        int cardBoxes;
    };
    const Case cases[] = {
        {"another count", BindAnswer::NotBound, kPasses},
        {"refused", BindAnswer::Refuse, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host9x host;
        host.AnswerBinds(c.answer, c.answer);

        EXPECT_FALSE(host.RunOpenAdapter());

        EXPECT_EQ(host.Binds().size(), static_cast<std::size_t>(kPasses));
        const auto& boxes = host.messages();
        ASSERT_EQ(boxes.size(), static_cast<std::size_t>(c.cardBoxes + 1));
        for (int i = 0; i < c.cardBoxes; ++i) {
            EXPECT_EQ(boxes[i].text, kCardNotInserted);
            EXPECT_EQ(boxes[i].style, driver::MessageStyle::IconQuestion);
        }
        EXPECT_EQ(boxes.back().text, kBindingFailed);
        EXPECT_EQ(boxes.back().style, driver::MessageStyle::Ok);
        for (const Message& box : boxes) {
            EXPECT_EQ(box.owner, driver::BoxOwner::Application);
        }
        EXPECT_EQ(host.windows->calls().back().api, sim::Api::DeviceIoControl)
            << "nothing follows the last bind request";
    }
}

// The dialog shows the end of discovery in the library's box, which adds its
// exclamation icon to "Binding fail...", and ends the process with 1.
TEST(OpenAdapter9xTest, TheDialogEndsTheProcessAfterBindingFailed) {
    Host9x host;
    host.AnswerBinds(BindAnswer::Refuse, BindAnswer::Refuse);

    EXPECT_EQ(host.RunDialog(), 1);

    const auto& boxes = host.toolkit->boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kBindingFailed);
    EXPECT_EQ(boxes[0].style, kIconExclamation);
    EXPECT_EQ(boxes[0].caption, "StaFwUpd");
    EXPECT_EQ(host.windows->calls().back().api, sim::Api::ExitProcess);
}

// Error 183 after a successful open ends the process as a failed open does,
// before the registry is looked at.
TEST(OpenAdapter9xTest, NoUsableVxd) {
    struct Case {
        const char* what;
        bool present;
        std::uint32_t openError;
    };
    const Case cases[] = {
        {"the VxD cannot be opened", false, 0},
        {"the VxD opens with error 183", true, sys::kErrorAlreadyExists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host9x host;
        host.card->settings().present[static_cast<int>(card::Device::Vxd)] = c.present;
        host.windows->SetOpenError(card::Device::Vxd, c.openError);

        EXPECT_FALSE(host.RunOpenAdapter());

        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0].text, kNoAdapter9x);
        EXPECT_EQ(host.messages()[0].style, driver::MessageStyle::IconQuestion);
        EXPECT_TRUE(host.windows->CallsTo(sim::Api::RegOpenKeyExA).empty());
        EXPECT_TRUE(host.Binds().empty());
    }
}

TEST(OpenAdapter9xTest, RegistryIsOpenedForReadingAndClosed) {
    Host9x host;
    host.AnswerBinds(BindAnswer::NotBound, BindAnswer::NotBound);
    (void)host.RunOpenAdapter();
    const auto opens = host.windows->CallsTo(sim::Api::RegOpenKeyExA);
    ASSERT_FALSE(opens.empty());
    for (const sim::Call& open : opens) {
        EXPECT_EQ(open.access, sys::kKeyRead) << sim::Describe(open);
    }
    EXPECT_EQ(opens[0].handle, sys::kHkeyLocalMachine);
    EXPECT_EQ(opens[0].name, sim::kNetClassPath);
    EXPECT_EQ(host.windows->registry().OpenHandleCount(), 0u);
}

// A pass whose registry steps fail still sends its bind request, with
// zeros, and shows nothing of its own.
TEST(OpenAdapter9xTest, RegistryFailuresAreSilent) {
    struct Case {
        const char* what;
        void (*breakRegistry)(sim::SimulatedWindows&);
    };
    const Case cases[] = {
        {"no network class key",
         [](sim::SimulatedWindows& w) { w.registry().RemoveKey(sim::kNetClassPath); }},
        {"no subkeys", [](sim::SimulatedWindows& w) { w.ClearNetClass(); }},
        {"no DeviceVxDs value",
         [](sim::SimulatedWindows& w) {
             w.ClearNetClass();
             w.registry().CreateKey(std::string(sim::kNetClassPath) + "\\0001");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host9x host;
        c.breakRegistry(*host.windows);
        host.AnswerBinds(BindAnswer::Bound, BindAnswer::Refuse);

        EXPECT_FALSE(host.RunOpenAdapter());

        EXPECT_EQ(host.Binds().size(), static_cast<std::size_t>(kPasses));
        EXPECT_TRUE(host.NamingPasses().empty());
        EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kBindingFailed});
        EXPECT_EQ(host.windows->registry().OpenHandleCount(), 0u);
    }
}

}  // namespace
}  // namespace driver_test
