// The two request primitives: what the driver is handed, what they leave in
// the data area, and how the driver's answer becomes their result and box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ChannelFixture.h"
#include "testbed/windows/NullSystem.h"

namespace requests_test {
namespace {

using driver::kHeaderSize;

enum class Kind { Set, Query };

bool Send(driver::DriverChannel& channel, Kind kind, std::uint32_t oid, std::uint32_t length) {
    return kind == Kind::Set ? channel.SetOIDData(oid, length) : channel.QueryOIDData(oid, length);
}

std::vector<std::string> BoxTexts(const ui::headless::HeadlessToolkit& ui) {
    std::vector<std::string> texts;
    for (const auto& box : ui.boxes()) {
        texts.push_back(box.text);
    }
    return texts;
}

TEST(RequestsTest, HandTheDriverTheDeclaredLengthPlus8100BytesInBothDirections) {
    struct Case {
        Kind kind;
        std::uint32_t oid;
        std::uint32_t length;
        std::uint32_t handedOver;
    };
    const Case cases[] = {
        {Kind::Query, driver::OID_READ_FIRMWARE_VERSION, 100, 8200},
        {Kind::Query, driver::OID_READ_FIRMWARE_VERSION, 4, 8104},
        {Kind::Query, driver::OID_GET_PDA, 1024, 9124},
        {Kind::Set, driver::OID_DOWNLOAD_INITIAL, 4, 8104},
        {Kind::Set, driver::OID_DOWNLOAD_ADDRESS, 100, 8200},
        {Kind::Set, driver::OID_APPLY_FIRMWARE, 100, 8200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(driver::FindOid(c.oid)->name) + " length " +
                     std::to_string(c.length));
        auto host = Open();

        EXPECT_TRUE(Send(host->channel, c.kind, c.oid, c.length));

        const auto requests = Requests(host->windows);
        ASSERT_EQ(requests.size(), 1u) << host->windows.TraceText();
        const sim::Call& call = requests[0];
        EXPECT_EQ(call.handle, host->channel.device());
        EXPECT_EQ(call.code, c.kind == Kind::Set ? driver::IOCTL_SET_OID : driver::IOCTL_QUERY_OID);
        EXPECT_EQ(call.inSize, c.handedOver);
        EXPECT_EQ(call.outSize, c.handedOver);
        EXPECT_TRUE(call.sameBuffer);
        ASSERT_EQ(call.input.size(), c.handedOver);
        EXPECT_EQ(Load32(call.input, driver::kOidOffset), c.oid);
        EXPECT_EQ(Load32(call.input, driver::kLengthOffset), c.length);
        EXPECT_TRUE(call.ok);
        EXPECT_TRUE(host->ui.boxes().empty());
    }
}

// The download's sets carry a short payload at the front of the area; what
// lies behind it is whatever earlier requests left, here the card's
// production data.
TEST(RequestsTest, ASetHandsOverTheDataAreaAsTheCallerLeftIt) {
    struct Case {
        std::uint32_t oid;
        std::uint32_t length;
    };
    const Case cases[] = {{driver::OID_DOWNLOAD_ADDRESS, 100}, {driver::OID_DOWNLOAD_INITIAL, 4}};
    constexpr std::uint8_t kPayload[] = {0x00, 0x3F, 0x18, 0x00, 0x08, 0x00};
    for (const Case& c : cases) {
        SCOPED_TRACE(driver::FindOid(c.oid)->name);
        auto host = Open();
        ASSERT_TRUE(host->channel.QueryOIDData(driver::OID_GET_PDA, 1024));
        std::memcpy(host->data(), kPayload, sizeof kPayload);
        const std::vector<std::uint8_t> before(host->data(), host->data() + driver::kDataAreaSize);
        ASSERT_TRUE(std::any_of(before.begin() + sizeof kPayload, before.begin() + 1024,
                                [](std::uint8_t b) { return b != 0; }))
            << "the production data should lie behind the payload";
        host->windows.ClearTrace();

        ASSERT_TRUE(host->channel.SetOIDData(c.oid, c.length));

        const auto requests = Requests(host->windows);
        ASSERT_EQ(requests.size(), 1u);
        const std::vector<std::uint8_t>& input = requests[0].input;
        ASSERT_EQ(input.size(), c.length + 8100);
        EXPECT_TRUE(std::equal(input.begin() + kHeaderSize, input.end(), before.begin()))
            << "the data area reached the driver changed";
        EXPECT_TRUE(std::equal(before.begin(), before.end(), host->data()))
            << "the data area changed in the channel";
    }
}

// Whatever the length, a query clears bytes 0 to 99 and no more; a refused
// query leaves the area so. Everything behind the header starts out filled.
TEST(RequestsTest, AQueryClearsExactlyTheFirst100BytesOfTheDataArea) {
    struct Case {
        std::uint32_t oid;
        std::uint32_t length;
    };
    const Case cases[] = {
        {driver::OID_READ_FIRMWARE_VERSION, 4},
        {driver::OID_READ_FIRMWARE_VERSION, 100},
        {driver::OID_GET_PDA, 1024},
    };
    constexpr std::uint8_t kLeft = 0x5A;
    constexpr std::size_t kCleared = 100;
    constexpr std::size_t kBehindHeader = driver::RequestBlock::kStorageSize - kHeaderSize;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(driver::FindOid(c.oid)->name) + " length " +
                     std::to_string(c.length));
        auto host = Open(std::string("fault = ") + driver::FindOid(c.oid)->name + " refuse\n");
        std::memset(host->data(), kLeft, kBehindHeader);

        EXPECT_FALSE(host->channel.QueryOIDData(c.oid, c.length));

        const auto requests = Requests(host->windows);
        ASSERT_EQ(requests.size(), 1u);
        const std::vector<std::uint8_t> handed(requests[0].input.begin() + kHeaderSize,
                                               requests[0].input.end());
        const std::vector<std::uint8_t> left(host->data(), host->data() + kBehindHeader);
        for (const auto* area : {&handed, &left}) {
            const auto firstNonZero =
                std::find_if(area->begin(), area->end(), [](std::uint8_t b) { return b != 0; });
            EXPECT_EQ(firstNonZero - area->begin(), static_cast<std::ptrdiff_t>(kCleared));
            EXPECT_TRUE(std::all_of(area->begin() + kCleared, area->end(),
                                    [](std::uint8_t b) { return b == kLeft; }));
        }
        EXPECT_TRUE(host->ui.boxes().empty());
    }
}

// A driver whose answers a test chooses: the result of each primitive for
// each kind of answer, whatever the card model can produce.
class ScriptedDriver final : public sim::NullSystem {
public:
    bool ok = true;
    std::uint32_t returned = 0;
    std::uint32_t error = 0;
    // The calls in order: 'D' DeviceIoControl, 'E' GetLastError.
    std::string calls;

    bool DeviceIoControl(sys::Handle, std::uint32_t, void*, std::uint32_t, void*, std::uint32_t,
                         std::uint32_t* bytesReturned) override {
        calls += 'D';
        if (ok) {
            *bytesReturned = returned;
        }
        return ok;
    }
    std::uint32_t GetLastError() override {
        calls += 'E';
        return error;
    }
};

TEST(RequestsTest, TheDriversAnswerDecidesTheResultAndOnlyAFailedSetShowsABox) {
    struct Case {
        const char* name;
        Kind kind;
        bool ok;
        std::uint32_t returned;
        std::uint32_t error;
        bool result;
        const char* box;  // nullptr: none
    };
    const Case cases[] = {
        {"query answered with 0 bytes", Kind::Query, true, 0, 0, true, nullptr},
        {"query answered with the block", Kind::Query, true, 108, 0, true, nullptr},
        {"query answered with 0xFFFFFFFE bytes", Kind::Query, true, 0xFFFFFFFE, 0, true, nullptr},
        {"query answered with 0xFFFFFFFF bytes", Kind::Query, true, 0xFFFFFFFF, 0, false, nullptr},
        {"query refused", Kind::Query, false, 0, 31, false, nullptr},
        {"set answered with 0 bytes", Kind::Set, true, 0, 0, true, nullptr},
        {"set answered with 0xFFFFFFFF bytes", Kind::Set, true, 0xFFFFFFFF, 0, true, nullptr},
        {"set refused", Kind::Set, false, 0, 31, false, "SetOIDData ERROR:31"},
        {"set refused, large code", Kind::Set, false, 0, 0x80004005, false,
         "SetOIDData ERROR:-2147467259"},
        {"set refused, all bits", Kind::Set, false, 0, 0xFFFFFFFF, false, "SetOIDData ERROR:-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDriver driver;
        driver.ok = c.ok;
        driver.returned = c.returned;
        driver.error = c.error;
        ui::headless::HeadlessToolkit ui(support::ProductResources());
        RequestBoxes boxes(ui);
        driver::DriverChannel channel(driver, boxes);

        EXPECT_EQ(Send(channel, c.kind, driver::OID_DOWNLOAD_ADDRESS, 100), c.result);

        // The error code is fetched at once, and only for the box.
        EXPECT_EQ(driver.calls, c.box != nullptr ? "DE" : "D");
        if (c.box == nullptr) {
            EXPECT_TRUE(ui.boxes().empty());
            continue;
        }
        ASSERT_EQ(ui.boxes().size(), 1u);
        EXPECT_EQ(ui.boxes()[0].text, c.box);
        EXPECT_EQ(ui.boxes()[0].caption, kCaption);
        EXPECT_EQ(ui.boxes()[0].style, kOkWithExclamation);
    }
}

// The same through the card: a refused set shows its one box, a refused or
// invalid query none, and a channel that was never opened fails both.
TEST(RequestsTest, TheCardsRefusalsReachTheCallerAsTheirResult) {
    struct Case {
        const char* scenario;
        Opening opening;
        Kind kind;
        std::uint32_t oid;
        const char* box;  // nullptr: none
    };
    const Case cases[] = {
        {"fault = OID_DOWNLOAD_INITIAL refuse 31", Opening::Open, Kind::Set,
         driver::OID_DOWNLOAD_INITIAL, "SetOIDData ERROR:31"},
        {"error = 1167\nfault = OID_APPLY_FIRMWARE refuse", Opening::Open, Kind::Set,
         driver::OID_APPLY_FIRMWARE, "SetOIDData ERROR:1167"},
        {"windows = win98\nbind_other = refuse\nfault = OID_DOWNLOAD_INITIAL refuse 5",
         Opening::Open, Kind::Set, driver::OID_DOWNLOAD_INITIAL, "SetOIDData ERROR:5"},
        {"", Opening::Never, Kind::Set, driver::OID_DOWNLOAD_INITIAL, "SetOIDData ERROR:6"},
        {"fault = OID_READ_FIRMWARE_VERSION refuse", Opening::Open, Kind::Query,
         driver::OID_READ_FIRMWARE_VERSION, nullptr},
        {"fault = OID_READ_FIRMWARE_VERSION invalid", Opening::Open, Kind::Query,
         driver::OID_READ_FIRMWARE_VERSION, nullptr},
        {"windows = win98\nbind_other = refuse\nfault = OID_READ_FIRMWARE_VERSION invalid",
         Opening::Open, Kind::Query, driver::OID_READ_FIRMWARE_VERSION, nullptr},
        {"", Opening::Never, Kind::Query, driver::OID_READ_FIRMWARE_VERSION, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scenario) +
                     (c.opening == Opening::Never ? "(never opened)" : ""));
        auto host = Open(c.scenario, c.opening);

        EXPECT_FALSE(Send(host->channel, c.kind, c.oid, driver::FindOid(c.oid)->length));

        const std::vector<sim::Call>& calls = host->windows.calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls[0].api, sim::Api::DeviceIoControl);
        EXPECT_EQ(calls.size(), c.box != nullptr ? 2u : 1u) << host->windows.TraceText();
        if (c.box == nullptr) {
            EXPECT_TRUE(host->ui.boxes().empty());
            continue;
        }
        EXPECT_EQ(calls.back().api, sim::Api::GetLastError);
        ASSERT_EQ(host->ui.boxes().size(), 1u);
        EXPECT_EQ(host->ui.boxes()[0].text, c.box);
        EXPECT_EQ(host->ui.boxes()[0].caption, kCaption);
        EXPECT_EQ(host->ui.boxes()[0].style, kOkWithExclamation);
    }
}

// On Windows 9x the VxD writes the count itself, so a query can succeed with
// the refusal count; only that count fails it.
TEST(RequestsTest, OnWindows9xAnInvalidAnswerIsASuccessfulCallWithTheRefusalCount) {
    auto host =
        Open("windows = win98\nbind_other = refuse\nfault = OID_READ_FIRMWARE_VERSION@2 invalid");

    EXPECT_TRUE(host->channel.QueryOIDData(driver::OID_READ_FIRMWARE_VERSION, 100));
    EXPECT_FALSE(host->channel.QueryOIDData(driver::OID_READ_FIRMWARE_VERSION, 100));
    EXPECT_TRUE(host->channel.QueryOIDData(driver::OID_READ_FIRMWARE_VERSION, 100));

    const auto requests = Requests(host->windows);
    ASSERT_EQ(requests.size(), 3u) << host->windows.TraceText();
    for (const sim::Call& call : requests) {
        EXPECT_TRUE(call.ok);
    }
    EXPECT_EQ(requests[1].returned, driver::kQueryRefused);
    EXPECT_TRUE(host->ui.boxes().empty());
}

// A length whose transfer would run past the block's storage (or wrap the
// count around) is never handed to the driver.
TEST(RequestsTest, ALengthPastTheBlocksStorageIsNeverSent) {
    const std::uint32_t lengths[] = {1025, 0xFFFFFFFF};
    for (std::uint32_t length : lengths) {
        for (Kind kind : {Kind::Set, Kind::Query}) {
            SCOPED_TRACE(std::to_string(length) + (kind == Kind::Set ? " set" : " query"));
            auto host = Open();

            EXPECT_FALSE(Send(host->channel, kind, driver::OID_DOWNLOAD_DATA, length));

            EXPECT_TRUE(Requests(host->windows).empty());
            EXPECT_EQ(BoxTexts(host->ui), kind == Kind::Set
                                              ? std::vector<std::string>{"SetOIDData ERROR:87"}
                                              : std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace requests_test
