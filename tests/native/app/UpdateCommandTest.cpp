// The update command, one press of "&Update" at a time: the driver and
// firmware gates at their boundaries, the Warning dialog and its pending
// reference, a failed production-data read, a failed download, the apply
// request refused and accepted, each with the exact boxes it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "FlashMatches.h"
#include "UpdateCommandFixture.h"
#include "app/WarningDialog.h"
#include "common/ByteOrder.h"
#include "download/DownloadChunk.h"
#include "image/ImageRecord.h"
#include "image/PdaStore.h"
#include "image/PlugTable.h"
#include "testbed/card/Pda.h"

namespace {

using app_test::ExpectedBox;
using app_test::kShownError;
using app_test::kShownOk;
using app_test::kShownYesNoQuestion;
using app_test::MainState;
using ui::headless::BoxAction;
using ui::headless::DialogScriptBuilder;
using ui::headless::HeadlessToolkit;

constexpr char kDriverTooOld361[] =
    "Your card is currently using the Driver version of 3.61.\n\n"
    "This program is only available for 3.62 or more than.\n\n"
    " After update Driver in " STAFWUPD_SUPPORT_SITE ", retry please.";
constexpr char kDriverTooOld000[] =
    "Your card is currently using the Driver version of 0.00.\n\n"
    "This program is only available for 3.62 or more than.\n\n"
    " After update Driver in " STAFWUPD_SUPPORT_SITE ", retry please.";
// The question ends with six blanks.
constexpr char kConfirmation083[] =
    "Your card is currently using the firmaware version of 0.83.\n\n"
    "Do you REALLY want to update ?      ";
constexpr char kDownloadNotCompleted[] =
    "Download is not completed.  Press Update button again to complete.....";
constexpr char kDownloadSucceeded[] = "Download is succeeded.";
constexpr char kRebootToTakeEffect[] =
    "Download is completed. Please, Reboot system to take effect..";
constexpr char kPdaReadFailed[] = "DeviceIoControl error..GetPDA";
constexpr char kSetRefused31[] = "SetOIDData ERROR:31";

// Firmware 0.83: number 128, the first that asks for confirmation.
constexpr char kFirmware083[] = "firmware_answer = 03 00 00 00 08 00\n";
// The default card's firmware, shown in edit 1014.
constexpr char kDefaultFirmwareText[] = "0.75";

class UpdateCommand : public app_test::UpdateCommandFixture {
protected:
    // The card's flash holds the image plugged with the production data of
    // the default card from `pdaSeed`, and the stamp below it.
    void ExpectFlashHoldsTheImage(std::uint32_t pdaSeed = 1) {
        std::uint8_t pda[card::kPdaBytes];
        card::BuildDefaultPda(pda, pdaSeed);
        EXPECT_TRUE(app_test::FlashMatches(card.flash(), pda));
    }
};

// --- The driver gate -------------------------------------------------------

struct DriverCase {
    const char* name;
    const char* scenario;
    const char* message;  // nullptr: no message, the Warning dialog follows
};

std::ostream& operator<<(std::ostream& out, const DriverCase& c) {
    return out << c.name;
}

const DriverCase kDriverCases[] = {
    {"3.61 (865)", "driver_answer = 03 00 06 00 01 00\n", kDriverTooOld361},
    {"3.62 (866)", "driver_answer = 03 00 06 00 02 00\n", nullptr},
    // The driver's query failed at start: the text reads 0.00, the number 0.
    {"query failed (0.00)", "fault = OID_READ_DRIVER_VERSION refuse\n", kDriverTooOld000},
};

class DriverGate : public UpdateCommand, public ::testing::WithParamInterface<DriverCase> {};

TEST_P(DriverGate, BelowThreePointSixTwoTheMessageEndsTheProcessWithOneAndNothingIsSent) {
    const DriverCase& c = GetParam();
    PressOnceThenClose(c.scenario);
    const int exitCode = RunProgram();

    EXPECT_TRUE(OidsOfPress(0).empty()) << "nothing goes to the card after the readout";
    if (c.message != nullptr) {
        EXPECT_EQ(exitCode, 1);
        EXPECT_TRUE(endedInside());
        ExpectBoxesOfPress(0, {{c.message, kShownOk}});
        EXPECT_TRUE(Runs(IDD_WARNING).empty());
    } else {
        EXPECT_EQ(exitCode, 0);
        EXPECT_FALSE(endedInside());
        ExpectBoxesOfPress(0, {});
        EXPECT_EQ(Runs(IDD_WARNING).size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, DriverGate, ::testing::ValuesIn(kDriverCases),
                         [](const auto& info) { return std::to_string(info.index); });

// --- The confirmation gate -------------------------------------------------

struct FirmwareCase {
    const char* name;
    const char* scenario;
    const char* shown;         // edit 1014
    const char* confirmation;  // nullptr: none
};

std::ostream& operator<<(std::ostream& out, const FirmwareCase& c) {
    return out << c.name;
}

const FirmwareCase kFirmwareCases[] = {
    // Bytes 2, 4 = 0x0F, 0x07: number 7 × 16 + 15 = 127.
    {"127", "firmware_answer = 00 00 0F 00 07 00\n", "f.70", nullptr},
    {"128 (0.83)", kFirmware083, "0.83", kConfirmation083},
    // The first figure weighs 1: number 1.
    {"1.02", "firmware_answer = 02 00 01 00 00 00\n", "1.02", nullptr},
};

class ConfirmationGate : public UpdateCommand,
                         public ::testing::WithParamInterface<FirmwareCase> {};

TEST_P(ConfirmationGate, FromOneHundredAndTwentyEightYesLeadsToTheWarningDialog) {
    const FirmwareCase& c = GetParam();
    PressOnceThenClose(c.scenario);
    if (c.confirmation != nullptr) {
        ui.AnswerNextBox(BoxAction::Button(ui::kIdYes));
    }
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(endedInside());

    EXPECT_EQ(MainRun().textsWhenShown.at(IDC_CURRENT_FIRMWARE), c.shown);
    if (c.confirmation != nullptr) {
        ExpectBoxesOfPress(0, {{c.confirmation, kShownYesNoQuestion}});
    } else {
        ExpectBoxesOfPress(0, {});
    }
    const auto warnings = Runs(IDD_WARNING);
    ASSERT_EQ(warnings.size(), 1u);
    if (c.confirmation != nullptr) {
        ASSERT_FALSE(ui.boxes().empty());
        EXPECT_LT(ui.boxes().back().seq, warnings[0].seq) << "the confirmation comes first";
    }
    EXPECT_TRUE(OidsOfPress(0).empty());
    EXPECT_EQ(ui.pendingBoxAnswers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Versions, ConfirmationGate, ::testing::ValuesIn(kFirmwareCases),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(UpdateCommand, NoToTheConfirmationEndsTheProcessWithZeroAndNothingIsSent) {
    Scenario(kFirmware083);
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    Press(main).Click(IDC_CLOSE);
    ui.AnswerNextBox(BoxAction::Button(ui::kIdNo));
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(endedInside());
    ExpectBoxesOfPress(0, {{kConfirmation083, kShownYesNoQuestion}});
    EXPECT_TRUE(Runs(IDD_WARNING).empty());
    EXPECT_TRUE(OidsOfPress(0).empty());
}

// Only Yes goes on and only No ends the process: a box that could not be
// shown (0) or any other answer confirms nothing, and the press ends there.
class ConfirmationNotAnswered : public UpdateCommand, public ::testing::WithParamInterface<int> {};

TEST_P(ConfirmationNotAnswered, SendsNothingAndLeavesTheDialogOpen) {
    Scenario(kFirmware083);
    MainState after;
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    Press(main).Call(ReadState(after)).Click(IDC_CLOSE);
    ui.AnswerNextBox(BoxAction::Raw(GetParam()));
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(endedInside());
    ExpectBoxesOfPress(0, {{kConfirmation083, kShownYesNoQuestion}});
    EXPECT_TRUE(Runs(IDD_WARNING).empty());
    EXPECT_TRUE(OidsOfPress(0).empty());
    EXPECT_TRUE(after.enabled);
    EXPECT_EQ(card.downloadsEnded(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ConfirmationNotAnswered,
                         ::testing::Values(0, ui::kIdOk, ui::kIdCancel),
                         [](const auto& info) { return "answer_" + std::to_string(info.param); });

// --- The Warning dialog not confirmed --------------------------------------

// A Warning dialog that could not be created (its run answers -1) is not a
// "Continue": nothing goes to the card and the dialog stays open.
TEST_F(UpdateCommand, AWarningDialogThatCannotBeCreatedSendsNothing) {
    ui.RemoveDialog(IDD_WARNING);
    MainState after;
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    Press(main).Call(ReadState(after)).Click(IDC_CLOSE);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(endedInside());
    ASSERT_EQ(Runs(IDD_WARNING).size(), 1u);
    EXPECT_EQ(Runs(IDD_WARNING)[0].result, -1);
    ExpectBoxesOfPress(0, {});
    EXPECT_TRUE(OidsOfPress(0).empty());
    EXPECT_TRUE(after.enabled);
    EXPECT_EQ(card.downloadsEnded(), 0u);
}

struct CancelCase {
    const char* name;
    void (*cancel)(DialogScriptBuilder&);
};

std::ostream& operator<<(std::ostream& out, const CancelCase& c) {
    return out << c.name;
}

const CancelCase kCancelCases[] = {
    {"Cancel", [](DialogScriptBuilder& s) { s.Click(ui::kIdCancel); }},
    {"Escape", [](DialogScriptBuilder& s) { s.Escape(); }},
    {"close button", [](DialogScriptBuilder& s) { s.CloseButton(); }},
};

class WarningNotConfirmed : public UpdateCommand,
                            public ::testing::WithParamInterface<CancelCase> {};

TEST_P(WarningNotConfirmed, SendsNothingAndTheNextPressShowsTheGatesAndANewWarningDialog) {
    Scenario(kFirmware083);  // so that the gates show a box at each press
    const ui::Dialog* running[2] = {};
    const ui::Dialog* pendingDuring[2] = {};
    const ui::Dialog* pendingAfter[2] = {};
    bool mainEnabledDuring[2] = {true, true};
    MainState before;
    MainState after;
    // Scripts in the order the runs start: the main dialog first.
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG).Call(ReadState(before));
    for (int press = 0; press < 2; ++press) {
        auto warning = ui.NextDialog(IDD_WARNING)
                           .Call([&, press](const HeadlessToolkit& t, ui::WindowHandle window) {
                               running[press] = t.DialogOf(window);
                               pendingDuring[press] = g_pWarningDialog.get();
                               mainEnabledDuring[press] =
                                   t.IsEnabled(t.WindowOf(IDD_UPDATE_DIALOG));
                           });
        GetParam().cancel(warning);
        ui.AnswerNextBox(BoxAction::Button(ui::kIdYes));
    }
    for (int press = 0; press < 2; ++press) {
        Press(main).Call([&, press](HeadlessToolkit&, ui::WindowHandle) {
            pendingAfter[press] = g_pWarningDialog.get();
        });
    }
    main.Call(ReadState(after)).Click(IDC_CLOSE);

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(endedInside());
    EXPECT_EQ(MainRun().result, ui::kIdOk);
    EXPECT_TRUE(ui.problems().empty());

    const auto warnings = Runs(IDD_WARNING);
    ASSERT_EQ(warnings.size(), 2u);
    for (std::size_t press = 0; press < 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press + 1));
        ExpectBoxesOfPress(press, {{kConfirmation083, kShownYesNoQuestion}});
        EXPECT_TRUE(OidsOfPress(press).empty()) << "nothing goes to the card";
        EXPECT_TRUE(PositionsOfPress(press).empty());
        EXPECT_EQ(warnings[press].result, ui::kIdCancel);
        EXPECT_FALSE(warnings[press].endedUnscripted);
        EXPECT_EQ(warnings[press].owner, MainRun().window);
        EXPECT_FALSE(mainEnabledDuring[press]);
        // The dialog on screen is the pending one, and stays pending after it.
        ASSERT_NE(running[press], nullptr);
        EXPECT_EQ(pendingDuring[press], running[press]);
        EXPECT_EQ(pendingAfter[press], running[press]);
    }
    EXPECT_NE(running[1], running[0]) << "each press makes a new Warning dialog";
    EXPECT_EQ(after.texts, before.texts);
    EXPECT_EQ(after.position, 0);
    EXPECT_TRUE(after.enabled);
    EXPECT_EQ(g_pWarningDialog, nullptr) << "released with the main dialog";
}

INSTANTIATE_TEST_SUITE_P(Ways, WarningNotConfirmed, ::testing::ValuesIn(kCancelCases),
                         [](const auto& info) { return std::to_string(info.index); });

// --- Production data -------------------------------------------------------

TEST_F(UpdateCommand, AFailedProductionDataReadSendsNothingMoreAndLeavesTheDialogForAnotherPress) {
    Scenario("fault = OID_GET_PDA@1 refuse\n");
    const ui::Dialog* pendingAfterFirst = nullptr;
    bool pendingChecked = false;
    MainState after;
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    Press(main)
        .Call([&](HeadlessToolkit&, ui::WindowHandle) {
            pendingAfterFirst = g_pWarningDialog.get();
            pendingChecked = true;
        })
        .Call(ReadState(after));
    Press(main).Click(IDC_CLOSE);

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(endedInside()) << "the second press completes the update";

    ExpectBoxesOfPress(0, {{kPdaReadFailed, kShownOk}});
    EXPECT_EQ(OidsOfPress(0), std::vector<std::uint32_t>{driver::OID_GET_PDA});
    EXPECT_TRUE(pendingChecked);
    EXPECT_EQ(pendingAfterFirst, nullptr) << "\"Continue\" released the Warning dialog";
    EXPECT_EQ(after.position, 0);
    EXPECT_TRUE(after.enabled);

    ExpectBoxesOfPress(1, {{kDownloadSucceeded, kShownOk}});
    ASSERT_FALSE(OidsOfPress(1).empty());
    EXPECT_EQ(OidsOfPress(1).front(), driver::OID_GET_PDA);
    EXPECT_EQ(card.downloadsEnded(), 1u);
}

// --- A failed download -----------------------------------------------------

struct DownloadFailureCase {
    const char* name;
    const char* scenario;
    std::vector<ExpectedBox> boxes;  // the command's own box last
    std::size_t requests;            // sent by the press, the refused one included
    int position;                    // where the bar stays
};

std::ostream& operator<<(std::ostream& out, const DownloadFailureCase& c) {
    return out << c.name;
}

// 18 chunks; each sends address, data and check.
const DownloadFailureCase kDownloadFailures[] = {
    {"refused check at chunk 5",
     "fault = OID_DOWNLOAD_CHECK@5 nonzero\n",
     {{kDownloadNotCompleted, kShownError}},
     1 + 1 + 5 * 3,
     40},
    {"data request refused at chunk 3",
     "fault = OID_DOWNLOAD_DATA@3 refuse\n",
     {{kSetRefused31, kShownOk},
      {"DeviceIoControl error data..", kShownOk},
      {kDownloadNotCompleted, kShownError}},
     1 + 1 + 2 * 3 + 2,
     20},
    {"end request refused",
     "fault = OID_DOWNLOAD_END@1 refuse\n",
     {{kSetRefused31, kShownOk},
      {"DeviceIoControl error end..", kShownOk},
      {kDownloadNotCompleted, kShownError}},
     1 + 1 + 19 * 3 + 1,
     170},
};

class DownloadFailure : public UpdateCommand,
                        public ::testing::WithParamInterface<DownloadFailureCase> {};

TEST_P(DownloadFailure, OneBoxOfTheCommandNoApplyTheBarStaysAndASecondPressCompletes) {
    const DownloadFailureCase& c = GetParam();
    Scenario(c.scenario);
    MainState before;
    MainState after;
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG).Call(ReadState(before));
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    Press(main).Call(ReadState(after));
    Press(main).Click(IDC_CLOSE);

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(endedInside()) << "the second press completes the update";

    ExpectBoxesOfPress(0, c.boxes);
    const auto oids = OidsOfPress(0);
    EXPECT_EQ(oids.size(), c.requests);
    EXPECT_EQ(std::count(oids.begin(), oids.end(), driver::OID_APPLY_FIRMWARE), 0);
    EXPECT_EQ(after.position, c.position);
    EXPECT_TRUE(after.enabled);
    EXPECT_EQ(after.texts, before.texts);

    ExpectBoxesOfPress(1, {{kDownloadSucceeded, kShownOk}});
    EXPECT_EQ(card.downloadsEnded(), 1u);
    EXPECT_TRUE(card.runsDownloadedFirmware());
    ExpectFlashHoldsTheImage();
}

INSTANTIATE_TEST_SUITE_P(Stops, DownloadFailure, ::testing::ValuesIn(kDownloadFailures),
                         [](const auto& info) { return std::to_string(info.index); });

// --- The apply request -----------------------------------------------------

TEST_F(UpdateCommand, ARefusedApplyShowsItsErrorThenTheRebootBoxWithTheBarAtZero) {
    Scenario("fault = OID_APPLY_FIRMWARE refuse 31\n");
    MainState after;
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    Press(main).Call(ReadState(after)).Click(IDC_CLOSE);

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(endedInside());
    EXPECT_EQ(MainRun().result, ui::kIdOk);

    ExpectBoxesOfPress(0, {{kSetRefused31, kShownOk}, {kRebootToTakeEffect, kShownOk}});
    ASSERT_FALSE(OidsOfPress(0).empty());
    EXPECT_EQ(OidsOfPress(0).back(), driver::OID_APPLY_FIRMWARE);
    EXPECT_EQ(after.position, 0);
    EXPECT_EQ(after.texts.at(IDC_CURRENT_FIRMWARE), kDefaultFirmwareText);
    EXPECT_TRUE(after.enabled);
    EXPECT_EQ(card.downloadsEnded(), 1u);
    EXPECT_FALSE(card.runsDownloadedFirmware());
}

TEST_F(UpdateCommand, AWholeUpdateWritesThePluggedImageShowsSuccessAndEndsWithZero) {
    constexpr std::uint32_t kSeed = 7;
    Scenario("pda_seed = 7\n");
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    Press(main).Click(IDC_CLOSE);

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(endedInside());

    ExpectBoxesOfPress(0, {{kDownloadSucceeded, kShownOk}});
    const auto oids = OidsOfPress(0);
    ASSERT_GE(oids.size(), 4u);
    EXPECT_EQ(oids[0], driver::OID_GET_PDA);
    EXPECT_EQ(oids[1], driver::OID_DOWNLOAD_INITIAL);
    EXPECT_EQ(oids[oids.size() - 2], driver::OID_DOWNLOAD_END);
    EXPECT_EQ(oids.back(), driver::OID_APPLY_FIRMWARE);

    // 10 per chunk up to the 17th, the last chunk, the end, then back to 0
    // before the success box.
    std::vector<int> positions;
    for (int k = 1; k <= 17; ++k) {
        positions.push_back(10 * k);
    }
    positions.insert(positions.end(), {170, 180, 0});
    EXPECT_EQ(PositionsOfPress(0), positions);
    ASSERT_FALSE(ui.boxes().empty());
    EXPECT_LT(ui.progress().back().seq, ui.boxes().back().seq);

    EXPECT_EQ(card.downloadsEnded(), 1u);
    EXPECT_TRUE(card.runsDownloadedFirmware());
    ExpectFlashHoldsTheImage(kSeed);
}

TEST_F(UpdateCommand, TheApplyRequestCarriesAHundredZeroBytesWhateverTheEndRequestLeft) {
    // The end request's answer leaves byte 0 of the data area set.
    Scenario("fault = OID_DOWNLOAD_END nonzero\n");
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    Press(main).Click(IDC_CLOSE);
    EXPECT_EQ(RunProgram(), 0);
    ExpectBoxesOfPress(0, {{kDownloadSucceeded, kShownOk}});

    std::vector<sim::Call> applies;
    for (const sim::Call& call : windows.CallsTo(sim::Api::DeviceIoControl)) {
        if (call.input.size() >= driver::kHeaderSize &&
            byteorder::Load32Le(call.input.data() + driver::kOidOffset) ==
                driver::OID_APPLY_FIRMWARE) {
            applies.push_back(call);
        }
    }
    ASSERT_EQ(applies.size(), 1u);
    const sim::Call& apply = applies[0];
    EXPECT_EQ(apply.code, driver::IOCTL_SET_OID);
    EXPECT_EQ(apply.inSize, 100u + 8100u);
    EXPECT_EQ(byteorder::Load32Le(apply.input.data() + driver::kLengthOffset), 100u);
    ASSERT_GE(apply.input.size(), driver::kHeaderSize + 100);
    const auto first = apply.input.begin() + driver::kHeaderSize;
    EXPECT_EQ(std::vector<std::uint8_t>(first, first + 100), std::vector<std::uint8_t>(100, 0));
}

}  // namespace
