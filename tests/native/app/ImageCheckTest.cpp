// The update command's check of the embedded image: a damaged image shows
// its box and nothing goes to the card, press after press, also when the
// damage keeps every record's sum; an intact one is checked once, so that
// the plugging of one press does not refuse the next.
#include <gtest/gtest.h>

#include <ostream>
#include <span>

#include "ImageDamages.h"
#include "UpdateCommandFixture.h"
#include "image/ImageSelfCheck.h"

namespace image_damage {

// Found by the argument's namespace: the tests' names.
std::ostream& operator<<(std::ostream& out, const Damage& d) {
    return out << d.name;
}

}  // namespace image_damage

namespace {

using app_test::kShownError;
using app_test::kShownOk;
using app_test::MainState;

constexpr char kImageDamaged[] =
    "The firmware image in this program is damaged. Nothing has been sent to the card.";
constexpr char kSucceeded[] = "Download is succeeded.";

using image_damage::Damage;

class DamagedImage : public app_test::UpdateCommandFixture,
                     public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedImage, ShowsItsBoxAtEveryPressAndSendsNothingAfterTheReadout) {
    const std::span<std::uint8_t> stream(image::g_firmwareImage, image::g_firmwareImageSize);
    GetParam().apply(stream);
    // Damage that keeps every record's sum is seen by the digest alone.
    ASSERT_EQ(image::CheckImageStream(stream).intact(), GetParam().keepsEverySum);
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

INSTANTIATE_TEST_SUITE_P(Faults, DamagedImage, ::testing::ValuesIn(image_damage::kDamages),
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
