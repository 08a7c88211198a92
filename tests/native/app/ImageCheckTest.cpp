// The update command's check of the embedded image: a damaged image shows
// its box and nothing goes to the card, press after press; an intact one is
// checked once, so that the plugging of one press does not refuse the next.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "UpdateCommandFixture.h"
#include "image/ImageSelfCheck.h"

namespace {

using app_test::kShownError;
using app_test::kShownOk;
using app_test::MainState;

constexpr char kImageDamaged[] =
    "The firmware image in this program is damaged. Nothing has been sent to the card.";
constexpr char kSucceeded[] = "Download is succeeded.";

// The embedded stream, 73,361 bytes: the first record (count 21) at 0, the
// second at 22, the end marker last.
constexpr std::size_t kSecondRecord = 22;
constexpr std::size_t kEndMarker = 73360;

struct DamageCase {
    const char* name;
    std::function<void(std::uint8_t* stream)> damage;
};

std::ostream& operator<<(std::ostream& out, const DamageCase& c) {
    return out << c.name;
}

const DamageCase kDamages[] = {
    {"a data byte of the second record flipped",
     [](std::uint8_t* s) { s[kSecondRecord + 5 + 3] ^= 0x10; }},
    {"the second record's checksum byte changed", [](std::uint8_t* s) { s[kSecondRecord + 21]++; }},
    {"the second record's count byte made odd", [](std::uint8_t* s) { s[kSecondRecord] = 20; }},
    {"the end marker overwritten", [](std::uint8_t* s) { s[kEndMarker] = 0x15; }},
    {"the end marker where the second record's count stands",
     [](std::uint8_t* s) { s[kSecondRecord] = 0; }},
};

class DamagedImage : public app_test::UpdateCommandFixture,
                     public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedImage, ShowsItsBoxAtEveryPressAndSendsNothingAfterTheReadout) {
    ASSERT_EQ(image::g_firmwareImageSize, kEndMarker + 1);
    GetParam().damage(image::g_firmwareImage);
    MainState after;
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    Press(main);
    Press(main).Call(ReadState(after)).Click(IDC_CLOSE);

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_FALSE(endedInside());
    EXPECT_EQ(MainRun().result, ui::kIdOk);
    for (std::size_t press = 0; press < 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press + 1));
        ExpectBoxesOfPress(press, {{kImageDamaged, kShownError}});
        EXPECT_TRUE(OidsOfPress(press).empty()) << "no production data read, no download";
        EXPECT_TRUE(PositionsOfPress(press).empty());
    }
    EXPECT_EQ(Runs(IDD_WARNING).size(), 2u);
    EXPECT_TRUE(after.enabled);
    EXPECT_EQ(card.downloadsEnded(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, DamagedImage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::to_string(info.index); });

class ImageCheck : public app_test::UpdateCommandFixture {};

// The first press downloads and its apply request is refused; its plugging
// has changed data bytes under unchanged checksums, and the second press
// still updates.
TEST_F(ImageCheck, ASecondUpdateInTheSameRunIsNotRefusedByTheFirstOnesPlugging) {
    Scenario("fault = OID_APPLY_FIRMWARE@1 refuse 31\n");
    bool pluggedImageFailsTheCheck = false;
    auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
    Press(main).Call([&](ui::headless::HeadlessToolkit&, ui::WindowHandle) {
        const std::span<const std::uint8_t> stream(image::g_firmwareImage,
                                                   image::g_firmwareImageSize);
        pluggedImageFailsTheCheck = !image::CheckImageStream(stream).intact();
    });
    Press(main).Click(IDC_CLOSE);

    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(endedInside()) << "the second press completes the update";
    EXPECT_TRUE(pluggedImageFailsTheCheck);
    EXPECT_EQ(card.downloadsEnded(), 2u);
    ExpectBoxesOfPress(1, {{kSucceeded, kShownOk}});
    ASSERT_FALSE(OidsOfPress(1).empty());
    EXPECT_EQ(OidsOfPress(1).front(), driver::OID_GET_PDA);
    EXPECT_TRUE(card.runsDownloadedFirmware());
}

}  // namespace
