// Windows 2000: the control device, the enumerate reply and the adapter's
// own device that it names.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "OpenAdapterFixture.h"
#include "res/resource.h"

namespace driver_test {
namespace {

// An enumerate reply: the 4-byte head, then 16-bit little-endian units.
class ReplyBuilder {
public:
    ReplyBuilder& Unit(std::uint16_t unit) {
        m_bytes.push_back(static_cast<std::uint8_t>(unit));
        m_bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        return *this;
    }
    ReplyBuilder& Text(std::string_view text) {
        for (char c : text) {
            Unit(static_cast<std::uint8_t>(c));
        }
        return *this;
    }
    ReplyBuilder& End() { return Unit(0); }
    void Into(card::Settings& settings) const {
        ASSERT_LE(m_bytes.size(), sizeof settings.enumReply);
        std::memcpy(settings.enumReply, m_bytes.data(), m_bytes.size());
        settings.enumReplyLength = static_cast<std::uint16_t>(m_bytes.size());
    }

private:
    std::vector<std::uint8_t> m_bytes{1, 0, 0, 0};
};

constexpr std::string_view kPrefix = "\\Device\\Prt_";  // 12 characters
// Units that fill the reply from byte 4 to its end.
constexpr std::size_t kReplyUnits = (driver::kEnumReplySize - 4) / 2;

struct Host2000 : Host {
    Host2000() : Host("win2k") {}
};

TEST(OpenAdapter2000Test, ReplyWalks) {
    struct Case {
        const char* what;
        ReplyBuilder reply;
        std::string device;  // the device opened after the control device; "" for none
    };
    const std::string longName(kReplyUnits - 2 - kPrefix.size(), 'N');
    const Case cases[] = {
        {"the second string after its 12-character prefix",
         ReplyBuilder().Text("desc").End().Text(kPrefix).Text("N1").End(), "N1"},
        {"any 12 characters are the prefix",
         ReplyBuilder().Text("desc").End().Text("ABCDEFGHIJKLN1").End(), "N1"},
        {"a unit with a zero low byte ends the first string",
         ReplyBuilder().Text("desc").Unit(0x4100).Text(kPrefix).Text("N1").End(), "N1"},
        {"a unit with a zero low byte ends the second string",
         ReplyBuilder().Text("desc").End().Text(kPrefix).Text("N1").Unit(0x2A00).Text("XY").End(),
         "N1"},
        {"units above 255 are narrowed",
         ReplyBuilder().Text("desc").End().Text(kPrefix).Unit(0x014E).Unit(0x3131).End(), "N1"},
        {"a name of 13 characters", ReplyBuilder().Text("desc").End().Text(kPrefix).Text("N").End(),
         "N"},
        {"a second string that runs to the reply's end",
         ReplyBuilder().Text("d").End().Text(kPrefix).Text(longName), longName},
        {"an empty first string", ReplyBuilder().End().Text(kPrefix).Text("N1").End(), ""},
        {"an empty second string",
         ReplyBuilder().Text("desc").End().End().Text(kPrefix).Text("N1").End(), ""},
        {"a name of exactly 12 characters", ReplyBuilder().Text("desc").End().Text(kPrefix).End(),
         ""},
        {"a first string that never ends", ReplyBuilder().Text(std::string(kReplyUnits, 'a')), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host2000 host;
        c.reply.Into(host.card->settings());
        std::snprintf(host.card->settings().adapterDevice,
                      sizeof host.card->settings().adapterDevice, "%s", c.device.c_str());

        const bool opened = host.RunOpenAdapter();

        const auto enumerations = host.Requests(driver::IOCTL_ENUM_ADAPTERS);
        ASSERT_EQ(enumerations.size(), 1u);
        EXPECT_EQ(enumerations[0].inSize, driver::kEnumReplySize);
        EXPECT_EQ(enumerations[0].outSize, driver::kEnumReplySize);
        EXPECT_TRUE(enumerations[0].sameBuffer);
        EXPECT_TRUE(
            AllZero(std::string(enumerations[0].input.begin(), enumerations[0].input.end())));
        if (c.device.empty()) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(host.OpenedPaths(), std::vector<std::string>{"\\\\.\\prt11w2k"});
            EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{kNoAdapter2000});
            continue;
        }
        EXPECT_TRUE(opened) << host.windows->TraceText();
        EXPECT_EQ(host.OpenedPaths(),
                  (std::vector<std::string>{"\\\\.\\prt11w2k", "\\\\.\\" + c.device}));
        const auto opens = host.windows->CallsTo(sim::Api::CreateFileA);
        EXPECT_EQ(host.Channel(), opens.back().result);
        EXPECT_TRUE(host.messages().empty());
    }
}

// Each failure on the way shows its box and goes on; the last box ends the
// process. The dialog's own boxes add no icon, the library's final one shows
// its question mark.
TEST(OpenAdapter2000Test, FailuresOnTheWayToTheAdapter) {
    struct Box {
        const char* text;
        std::uint32_t style;
    };
    struct Case {
        const char* what;
        const char* scenario;
        std::vector<Box> boxes;
    };
    const Case cases[] = {
        {"no control device",
         "w2k_control = absent",
         {{kDriverNotLoaded, 0}, {kEnumFailed, 0}, {kNoAdapter2000, kIconQuestion}}},
        {"the enumerate request refused",
         "enum = refuse",
         {{kEnumFailed, 0}, {kNoAdapter2000, kIconQuestion}}},
        {"no adapter device", "w2k_adapter = absent", {{kNoAdapter2000, kIconQuestion}}},
        {"a healthy card", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host2000 host;
        ASSERT_EQ(host.windows->ApplyScenario(c.scenario), 0);

        const std::optional<int> exit = host.RunDialog();

        EXPECT_EQ(exit, c.boxes.empty() ? std::nullopt : std::optional<int>(1));
        const auto& boxes = host.toolkit->boxes();
        ASSERT_EQ(boxes.size(), c.boxes.size());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i].text, c.boxes[i].text) << "box " << i;
            EXPECT_EQ(boxes[i].style, c.boxes[i].style) << "box " << i;
            EXPECT_EQ(boxes[i].caption, "StaFwUpd") << "box " << i;
            EXPECT_EQ(boxes[i].ownerTemplate, IDD_UPDATE_DIALOG) << "box " << i;
            EXPECT_FALSE(boxes[i].ownerVisible) << "box " << i;
        }
        EXPECT_EQ(host.Requests(driver::IOCTL_ENUM_ADAPTERS).size(), 1u)
            << "the enumerate request is sent even without a control device";
    }
}

TEST(OpenAdapter2000Test, ControlDeviceIsOpenedForReadingAndWriting) {
    Host2000 host;
    ASSERT_TRUE(host.RunOpenAdapter());
    for (const sim::Call& open : host.windows->CallsTo(sim::Api::CreateFileA)) {
        EXPECT_EQ(open.access, sys::kGenericRead | sys::kGenericWrite) << open.name;
        EXPECT_EQ(open.shareMode, 0u) << open.name;
        EXPECT_EQ(open.disposition, sys::kOpenExisting) << open.name;
        EXPECT_EQ(open.flags, sys::kFileFlagOverlapped) << open.name;
    }
}

// The path is formed within 256 bytes: a name too long for it fails the
// open instead of opening a cut path.
TEST(OpenDeviceByNameTest, PathIsFormedWithinItsBuffer) {
    struct Case {
        const char* what;
        std::string name;
        std::string path;  // "" when nothing may be opened
    };
    const Case cases[] = {
        {"the NT device", "\\Device\\prt11nt", "\\\\.\\prt11nt"},
        {"255 characters", "\\Device\\" + std::string(251, 'x'), "\\\\.\\" + std::string(251, 'x')},
        {"256 characters", "\\Device\\" + std::string(252, 'x'), ""},
        {"far too long", "\\Device\\" + std::string(1000, 'x'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host2000 host;
        const sys::Handle handle = driver::OpenDeviceByName(*host.windows, c.name.c_str());
        if (c.path.empty()) {
            EXPECT_EQ(handle, sys::kInvalidHandleValue);
            EXPECT_TRUE(host.OpenedPaths().empty());
        } else {
            EXPECT_EQ(host.OpenedPaths(), std::vector<std::string>{c.path});
        }
    }
}

}  // namespace
}  // namespace driver_test
