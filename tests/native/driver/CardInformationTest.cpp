// The card information readout on a channel that discovery opened: the texts
// and numbers built from the card's answers, the boxes of refused queries,
// the description's end, and a card that writes back more than its answer;
// and what the main dialog shows of it when the program runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ChannelFixture.h"
#include "driver/CardInformation.h"
#include "res/resource.h"
#include "support/ProgramFixture.h"

namespace requests_test {
namespace {

constexpr char kFirmwareFailed[] = "DeviceIoControl error.. Read Firm Ver";
constexpr char kDriverFailed[] = "DeviceIoControl error..Read Driver Ver";
constexpr char kDescription[] = "Virtual 11 Mbps Wireless LAN PC Card";

// What the readout gives.
struct Fields {
    std::string firmwareVersion;
    std::int32_t firmwareNumber = 0;
    std::string driverVersion;
    std::int32_t driverNumber = 0;
    std::string adapterName;
    bool operator==(const Fields&) const = default;
    friend void PrintTo(const Fields& f, std::ostream* out) {
        *out << "firmware \"" << f.firmwareVersion << "\" (" << f.firmwareNumber << "), driver \""
             << f.driverVersion << "\" (" << f.driverNumber << "), name of " << f.adapterName.size()
             << " characters \"" << f.adapterName.substr(0, 40) << '"';
    }
};

Fields FieldsOf(const driver::CardInformation& information) {
    return Fields{std::string(information.firmware.text.view()), information.firmware.number,
                  std::string(information.driver.text.view()), information.driver.number,
                  std::string(information.description)};
}

// The readout on a channel of its own, and one run of the program over the
// same card: what the main dialog showed.
struct Readout {
    Fields fields;
    std::vector<ui::headless::BoxRecord> boxes;
    std::vector<sim::Call> requests;
    sys::Handle device = 0;

    int exitCode = -1;
    bool dialogShown = false;
    std::map<int, std::string> shown;
    std::vector<ui::headless::BoxRecord> programBoxes;
};

Readout RunReadout(std::string_view scenario) {
    Readout readout;
    auto host = Open(scenario);
    readout.fields = FieldsOf(driver::ReadCardInformation(host->channel, host->boxes));
    readout.boxes = host->ui.boxes();
    readout.requests = Requests(host->windows);
    readout.device = host->channel.device();

    auto program = std::make_unique<support::Program>();
    program->Scenario(scenario);
    readout.exitCode = program->RunProgram();
    readout.dialogShown = program->MainRun().shown;
    readout.shown = program->MainRun().textsWhenShown;
    readout.programBoxes = program->ui.boxes();
    return readout;
}

// The decoding has its own tables (CardVersionsTest); these rows show that
// the readout decodes the bytes the card answered into the dialog's fields.
TEST(CardInformationTest, FirmwareTextAndNumberComeFromBytes2And4And0) {
    struct Case {
        const char* answer;  // data area bytes 0 to 5
        const char* text;
        std::int32_t number;
    };
    const Case cases[] = {
        {"03 00 00 00 08 00", "0.83", 128},
        {"AB FF 12 FF FF FF", "12.ffab", 0xFF * 16 + 0x12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const Readout r = RunReadout(std::string("firmware_answer = ") + c.answer);

        EXPECT_EQ(r.fields.firmwareVersion, c.text);
        EXPECT_EQ(r.fields.firmwareNumber, c.number);
        EXPECT_EQ(r.shown.at(IDC_CURRENT_FIRMWARE), c.text);
        EXPECT_EQ(r.shown.at(IDC_UPDATE_FIRMWARE), "0.83");
        EXPECT_EQ(r.fields.driverVersion, "3.62");
        EXPECT_TRUE(r.boxes.empty());
    }
}

TEST(CardInformationTest, DriverTextAndNumberComeFromWords0And1And2) {
    struct Case {
        const char* answer;  // words 0 to 2, little-endian
        const char* text;
        std::int32_t number;
    };
    const Case cases[] = {
        {"03 00 06 00 02 00", "3.62", 866},
        {"03 01 06 00 02 00", "103.62", 0x10362},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const Readout r = RunReadout(std::string("driver_answer = ") + c.answer);

        EXPECT_EQ(r.fields.driverVersion, c.text);
        EXPECT_EQ(r.fields.driverNumber, c.number);
        EXPECT_EQ(r.fields.firmwareVersion, "0.75");
        EXPECT_EQ(r.shown.at(IDC_UPDATE_FIRMWARE), "0.83");
        EXPECT_TRUE(r.boxes.empty());
    }
}

// A refused version query has its box before the dialog shows, and its text
// and number come from the area the query cleared; the description's query
// fails in silence. The dialog opens all the same.
TEST(CardInformationTest, RefusedQueriesGiveTheirBoxesAndTheDialogStillOpens) {
    struct Case {
        const char* scenario;
        std::vector<std::string> boxes;
        Fields expected;
    };
    const Fields healthy{"0.75", 112, "3.62", 866, kDescription};
    auto with = [&](auto change) {
        Fields f = healthy;
        change(f);
        return f;
    };
    auto noFirmware = [](Fields& f) {
        f.firmwareVersion = "0.00";
        f.firmwareNumber = 0;
    };
    auto noDriver = [](Fields& f) {
        f.driverVersion = "0.00";
        f.driverNumber = 0;
    };
    auto noName = [](Fields& f) { f.adapterName.clear(); };
    const Case cases[] = {
        {"fault = OID_READ_FIRMWARE_VERSION refuse", {kFirmwareFailed}, with(noFirmware)},
        {"fault = OID_READ_FIRMWARE_VERSION invalid", {kFirmwareFailed}, with(noFirmware)},
        // The VxD's answer stands in the area although its count refuses it.
        {"windows = win98\nbind_other = refuse\nfault = OID_READ_FIRMWARE_VERSION invalid",
         {kFirmwareFailed},
         healthy},
        // The firmware's answer still lies in the area; the query cleared it.
        {"fault = OID_READ_DRIVER_VERSION refuse", {kDriverFailed}, with(noDriver)},
        {"fault = OID_GEN_VENDOR_DESCRIPTION refuse", {}, with(noName)},
        {"fault = OID_READ_FIRMWARE_VERSION refuse\n"
         "fault = OID_READ_DRIVER_VERSION refuse\n"
         "fault = OID_GEN_VENDOR_DESCRIPTION refuse",
         {kFirmwareFailed, kDriverFailed},
         with([&](Fields& f) {
             noFirmware(f);
             noDriver(f);
             noName(f);
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        const Readout r = RunReadout(c.scenario);

        EXPECT_EQ(r.fields, c.expected);
        EXPECT_EQ(r.shown.at(IDC_CURRENT_FIRMWARE), c.expected.firmwareVersion);
        EXPECT_EQ(r.shown.at(IDC_UPDATE_FIRMWARE), "0.83");
        EXPECT_EQ(r.shown.at(IDC_ADAPTER_NAME), c.expected.adapterName);
        for (const auto* boxes : {&r.boxes, &r.programBoxes}) {
            ASSERT_EQ(boxes->size(), c.boxes.size());
            for (std::size_t i = 0; i < c.boxes.size(); ++i) {
                EXPECT_EQ((*boxes)[i].text, c.boxes[i]);
                EXPECT_EQ((*boxes)[i].caption, kCaption);
                EXPECT_EQ((*boxes)[i].style, kOkWithExclamation);
                EXPECT_FALSE((*boxes)[i].ownerVisible);
            }
        }
        EXPECT_TRUE(r.dialogShown);
        EXPECT_EQ(r.exitCode, 0);
    }
}

// The three queries, in order, each of length 100 through the channel.
TEST(CardInformationTest, SendsTheThreeQueriesWithTheirByteCounts) {
    for (const char* windows : {"win2k", "nt40", "win98"}) {
        SCOPED_TRACE(windows);
        const Readout r = RunReadout(std::string("windows = ") + windows);

        std::vector<sim::Call> queries;
        for (const sim::Call& call : r.requests) {
            if (call.code == driver::IOCTL_QUERY_OID) {
                queries.push_back(call);
            } else {
                EXPECT_TRUE(call.code == driver::IOCTL_ENUM_ADAPTERS ||
                            call.code == driver::IOCTL_BIND_ADAPTER)
                    << sim::Describe(call);
            }
        }
        const std::uint32_t oids[] = {driver::OID_READ_FIRMWARE_VERSION,
                                      driver::OID_READ_DRIVER_VERSION,
                                      driver::OID_GEN_VENDOR_DESCRIPTION};
        ASSERT_EQ(queries.size(), std::size(oids));
        for (std::size_t i = 0; i < std::size(oids); ++i) {
            EXPECT_EQ(queries[i].handle, r.device);
            EXPECT_EQ(Load32(queries[i].input, driver::kOidOffset), oids[i]);
            EXPECT_EQ(Load32(queries[i].input, driver::kLengthOffset), 100u);
            EXPECT_EQ(queries[i].inSize, 8200u);
            EXPECT_EQ(queries[i].outSize, 8200u);
            EXPECT_TRUE(queries[i].ok);
        }
    }
}

TEST(CardInformationTest, TheDescriptionIsShownUpToItsZeroByte) {
    const Readout r = RunReadout("vendor_description = PRISM II, 11 Mb/s: card (rev. B)");
    EXPECT_EQ(r.fields.adapterName, "PRISM II, 11 Mb/s: card (rev. B)");
    EXPECT_EQ(r.shown.at(IDC_ADAPTER_NAME), "PRISM II, 11 Mb/s: card (rev. B)");
}

// The description repeated over the whole data area, as a card without a
// zero byte writes it.
std::string Unterminated(std::string_view text) {
    std::string area;
    while (area.size() < driver::kDataAreaSize) {
        area += text;
    }
    area.resize(driver::kDataAreaSize);
    return area;
}

// The name ends with the data area; what lies behind it in the block's
// storage (here the card's fill from the production-data query) is not
// read.
TEST(CardInformationTest, ADescriptionWithoutAZeroByteEndsWithTheDataArea) {
    constexpr char kScenario[] = "vendor_terminated = no\nreply = full";
    auto host = Open(kScenario);
    const std::string atStart(driver::ReadCardInformation(host->channel, host->boxes).description);
    ASSERT_TRUE(host->channel.QueryOIDData(driver::OID_GET_PDA, 1024));
    const std::uint8_t* storage = host->block().bytes();
    const bool filled = std::all_of(storage + driver::kDriverRequestSize,
                                    storage + driver::RequestBlock::kStorageSize,
                                    [](std::uint8_t b) { return b == card::kFullReplyFill; });
    const std::string afterFill(
        driver::ReadCardInformation(host->channel, host->boxes).description);

    EXPECT_EQ(atStart, Unterminated(kDescription));
    ASSERT_TRUE(filled) << "the card should have filled the storage behind the block";
    EXPECT_EQ(afterFill, Unterminated(kDescription));

    auto program = std::make_unique<support::Program>();
    program->Scenario(kScenario);
    EXPECT_EQ(program->RunProgram(), 0);
    EXPECT_EQ(program->MainRun().textsWhenShown.at(IDC_ADAPTER_NAME), Unterminated(kDescription));
}

// A card that writes back every byte it is handed fills the 924 bytes behind
// the 8200-byte block on the production-data query; they are the block's
// own storage, so the channel's handle stays as it was and the channel
// goes on working.
TEST(CardInformationTest, AFullReplyToTheLongestQueryChangesNoOtherField) {
    auto host = Open("reply = full");
    const Fields before = FieldsOf(driver::ReadCardInformation(host->channel, host->boxes));
    const sys::Handle device = host->channel.device();

    ASSERT_TRUE(host->channel.QueryOIDData(driver::OID_GET_PDA, 1024));
    const std::uint8_t* storage = host->block().bytes();
    EXPECT_TRUE(std::all_of(storage + driver::kDriverRequestSize,
                            storage + driver::RequestBlock::kStorageSize,
                            [](std::uint8_t b) { return b == card::kFullReplyFill; }));
    EXPECT_EQ(host->channel.device(), device);
    EXPECT_TRUE(host->channel.QueryOIDData(driver::OID_READ_FIRMWARE_VERSION, 100));

    EXPECT_EQ(before.firmwareVersion, "0.75");
    EXPECT_EQ(before.adapterName, kDescription);
    const auto requests = Requests(host->windows);
    ASSERT_GE(requests.size(), 2u);
    const sim::Call& pda = requests[requests.size() - 2];
    EXPECT_EQ(pda.returned, 9124u);
    EXPECT_EQ(requests.back().handle, device);
    EXPECT_TRUE(host->ui.boxes().empty());
}

}  // namespace
}  // namespace requests_test
