// Answers a driver may give that the card's own never are, through the
// whole program: a bind's returned count of any value, a query's count at
// either side of the refusal count and below the header, an answer that
// writes fewer bytes than asked. Each case is one run: its boxes in order,
// the firmware the dialog shows, and where an update ran, the card's flash
// against the independent reference plugged with what the card delivered.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ExpectedCardFlash.h"
#include "image/FirmwareImage.h"
#include "res/resource.h"
#include "support/ProgramFixture.h"
#include "testbed/card/Pda.h"

namespace driver_answers_test {

constexpr char kNotInserted[] = "Make sure the wireless card is inserted..";
constexpr char kBindingFail[] = "Binding fail...";
constexpr char kFirmwareFailed[] = "DeviceIoControl error.. Read Firm Ver";
constexpr char kDownloadSucceeded[] = "Download is succeeded.";
constexpr char kInitialFailed[] = "DeviceIoControl error initial..";
constexpr char kNotCompleted[] =
    "Download is not completed.  Press Update button again to complete.....";
constexpr char kDriverTooOld300[] =
    "Your card is currently using the Driver version of 3.00.\n\n"
    "This program is only available for 3.62 or more than.\n\n"
    " After update Driver in " STAFWUPD_SUPPORT_SITE ", retry please.";

// The card's key is the only network class key, and it binds.
constexpr char kWindows98[] =
    "windows = win98\nnet_class_key = 0001 tnvd.vxd\nbind_key = 0001\nbind_other = refuse\n";

struct Case {
    const char* what;
    std::string scenario;
    int presses;  // of "&Update"
    std::vector<std::string> boxes;
    int exitCode;
    std::optional<std::string> firmware;  // edit 1014, when the dialog opened
    // The update ran to its end: the flash holds the image plugged, press
    // by press, with the first this many bytes of the default card's
    // production data.
    std::vector<std::size_t> pdaBytesPlugged;
};

std::vector<std::string> Times(std::size_t n, const std::string& text) {
    return std::vector<std::string>(n, text);
}

std::vector<std::string> Then(std::vector<std::string> first,
                              const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

void RunCase(const Case& c) {
    SCOPED_TRACE(std::string(c.what) + "\n" + c.scenario);
    const std::vector<std::uint8_t> image(image::g_firmwareImage,
                                          image::g_firmwareImage + image::g_firmwareImageSize);
    support::Program program;
    ASSERT_EQ(program.windows.ApplyScenario(c.scenario), 0) << program.windows.scenarioError();
    auto main = program.ui.NextDialog(IDD_UPDATE_DIALOG);
    for (int i = 0; i < c.presses; ++i) {
        main.Click(IDC_UPDATE);
        program.ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    }
    main.Click(IDC_CLOSE);

    EXPECT_EQ(program.RunProgram(), c.exitCode);
    std::vector<std::string> boxes;
    for (const auto& box : program.ui.boxes()) {
        boxes.push_back(box.text);
    }
    EXPECT_EQ(boxes, c.boxes);
    if (c.firmware.has_value()) {
        std::string shown;
        for (const auto& exchange : program.MainExchanges()) {
            if (exchange.controlId == IDC_CURRENT_FIRMWARE) {
                shown = exchange.text;
            }
        }
        EXPECT_EQ(shown, *c.firmware);
    }
    if (!c.pdaBytesPlugged.empty()) {
        std::uint8_t full[card::kPdaBytes] = {};
        card::BuildDefaultPda(full, 1);
        reference::ExpectedCardFlash expected;
        for (std::size_t bytes : c.pdaBytesPlugged) {
            std::uint8_t delivered[reference::kPdaBytes] = {};
            std::copy(full, full + bytes, delivered);
            expected.Plug(delivered);
        }
        const card::Flash& flash = program.card.flash();
        EXPECT_EQ(expected.Compare(
                      card::Flash::kBase, card::Flash::kSize,
                      [&](std::size_t i) {
                          return flash.Written(static_cast<std::uint32_t>(card::Flash::kBase + i));
                      },
                      [&](std::size_t i) {
                          return flash.Read(static_cast<std::uint32_t>(card::Flash::kBase + i));
                      }),
                  std::vector<std::string>{});
    }
    std::copy(image.begin(), image.end(), image::g_firmwareImage);
}

// Windows 9x: only the count 0xBBBBBBBB binds, whatever else the driver
// answers; a refused bind stays refused whatever count it names.
TEST(DriverAnswers, ABindBindsOnTheBoundCountAlone) {
    // The card's key first; the next pass, with an all-zero area, binds too.
    const std::string w98 =
        "windows = win98\nnet_class_key = 0000 tnvd.vxd\nnet_class_key = 0001 ndis2sup.vxd\n"
        "bind_key = 0000\nbind_other = bound\n";
    const Case cases[] = {
        {"the bound count from a card that would not bind",
         w98 + "bind_match = unbound\nreturned = bind 0xBBBBBBBB\n",
         0,
         {},
         0,
         "0.75",
         {}},
        {"one below the bound count, then bound",
         w98 + "returned = bind@1 0xBBBBBBBA\n",
         0,
         {kNotInserted},
         0,
         "0.75",
         {}},
        {"one above the bound count, then bound",
         w98 + "returned = bind@1 0xBBBBBBBC\n",
         0,
         {kNotInserted},
         0,
         "0.75",
         {}},
        {"the refusal count of a query, then bound",
         w98 + "returned = bind@1 0xFFFFFFFF\n",
         0,
         {kNotInserted},
         0,
         "0.75",
         {}},
        {"the bound count in the low half only",
         w98 + "returned = bind 0x0000BBBB\n",
         0,
         Then(Times(100, kNotInserted), {kBindingFail}),
         1,
         {},
         {}},
        {"a refused bind that names the bound count",
         w98 + "bind_match = refuse\nbind_other = refuse\nreturned = bind 0xBBBBBBBB\n",
         0,
         {kBindingFail},
         1,
         {},
         {}},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// A query fails only on the refusal count; any other count, 0 and counts
// below the header included, is a success, and the answer is what the data
// area holds. On the NT family a count above the output length fails the
// call.
TEST(DriverAnswers, AQueryFailsOnTheRefusalCountAlone) {
    const std::string w98 = kWindows98;
    const Case cases[] = {
        {"VxD: the refusal count",
         w98 + "returned = OID_READ_FIRMWARE_VERSION 0xFFFFFFFF\n",
         0,
         {kFirmwareFailed},
         0,
         "0.75",
         {}},
        {"VxD: one below the refusal count",
         w98 + "returned = OID_READ_FIRMWARE_VERSION 0xFFFFFFFE\n",
         0,
         {},
         0,
         "0.75",
         {}},
        {"VxD: a count of 0",
         w98 + "returned = OID_READ_FIRMWARE_VERSION 0\n",
         0,
         {},
         0,
         "0.75",
         {}},
        {"2000: a count of 0, nothing copied back",
         "windows = win2k\nreturned = OID_READ_FIRMWARE_VERSION 0\n",
         0,
         {},
         0,
         "0.00",
         {}},
        {"2000: a count below the header, the answer not copied back",
         "windows = win2k\nreturned = OID_READ_FIRMWARE_VERSION 7\n",
         0,
         {},
         0,
         "0.00",
         {}},
        {"2000: a count that covers byte 4 of the answer",
         "windows = win2k\nreturned = OID_READ_FIRMWARE_VERSION 13\n",
         0,
         {},
         0,
         "0.75",
         {}},
        {"2000: a count that stops before byte 4",
         "windows = win2k\nreturned = OID_READ_FIRMWARE_VERSION 12\n",
         0,
         {},
         0,
         "0.05",
         {}},
        {"2000: the output length",
         "windows = win2k\nreturned = OID_READ_FIRMWARE_VERSION 8200\n",
         0,
         {},
         0,
         "0.75",
         {}},
        {"2000: one above the output length",
         "windows = win2k\nreturned = OID_READ_FIRMWARE_VERSION 8201\n",
         0,
         {kFirmwareFailed},
         0,
         "0.00",
         {}},
        {"VxD: a set's count is not looked at, the refusal count included",
         w98 + "returned = OID_DOWNLOAD_INITIAL 0xFFFFFFFF\nreturned = OID_DOWNLOAD_DATA 0\n",
         1,
         {kDownloadSucceeded},
         0,
         "0.75",
         {card::kPdaBytes}},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

// Each query clears bytes 0 to 99 before it is sent, and the production
// data read clears its 1024: an answer that writes fewer bytes than asked
// leaves zeros there, never what the request before left.
TEST(DriverAnswers, BytesTheDriverDidNotWriteAreTheClearedOnes) {
    const Case cases[] = {
        {"firmware answer up to byte 4",
         "returned = OID_READ_FIRMWARE_VERSION 108\n"
         "written = OID_READ_FIRMWARE_VERSION 5\n",
         0,
         {},
         0,
         "0.75",
         {}},
        {"firmware answer without byte 4",
         "written = OID_READ_FIRMWARE_VERSION 4\n",
         0,
         {},
         0,
         "0.05",
         {}},
        // The firmware answer's bytes 2 to 5 would make the driver 3.07.
        {"driver answer of word 0 alone, after a firmware answer",
         "firmware_answer = 05 00 00 00 07 00\nwritten = OID_READ_DRIVER_VERSION 2\n",
         1,
         {kDriverTooOld300},
         1,
         "0.75",
         {}},
        // The first press stops after the production data read, which leaves
        // the whole data area in the request block; the second one's answer
        // writes only its first bytes.
        {"production data of 100 bytes after a whole one",
         "fault = OID_DOWNLOAD_INITIAL@1 refuse\nwritten = OID_GET_PDA@2 100\n",
         2,
         {"SetOIDData ERROR:31", kInitialFailed, kNotCompleted, kDownloadSucceeded},
         0,
         "0.75",
         {card::kPdaBytes, 100}},
        {"production data written whole",
         "written = OID_GET_PDA 1024\n",
         1,
         {kDownloadSucceeded},
         0,
         "0.75",
         {card::kPdaBytes}},
        {"production data without its last record's last byte",
         "written = OID_GET_PDA 101\n",
         1,
         {kDownloadSucceeded},
         0,
         "0.75",
         {101}},
    };
    for (const Case& c : cases) {
        RunCase(c);
    }
}

}  // namespace driver_answers_test
