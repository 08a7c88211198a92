// The main dialog's initialisation: what it shows and sets before it comes
// on screen, in the order the library and the dialog do it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "res/resource.h"
#include "support/ProgramFixture.h"

namespace {

using ui::headless::ExchangeRecord;
using ui::headless::HeadlessToolkit;
using Direction = ui::headless::ExchangeRecord::Direction;

constexpr char kAboutText[] = "&About windown...";
constexpr char kDescription[] = "Virtual 11 Mbps Wireless LAN PC Card";

class MainDialogInit : public support::ProgramFixture {};

TEST_F(MainDialogInit, ComesOnScreenCentredWithTheFocusOnUpdate) {
    EXPECT_EQ(RunProgram(), 0);
    const auto& run = MainRun();
    EXPECT_TRUE(run.shown);
    EXPECT_EQ(run.owner, 0u);
    EXPECT_TRUE(run.centred);
    EXPECT_EQ(run.centredOver, 0u);  // the screen
    EXPECT_EQ(run.focusWhenShown, IDC_UPDATE);
    // Enter presses the focused button from the start, as after Tab.
    EXPECT_EQ(run.defaultWhenShown, IDC_UPDATE);
    EXPECT_TRUE(ui.boxes().empty());
    EXPECT_EQ(ui.controlContainerEnabled(), 1);
    EXPECT_EQ(ui.threeDControlsEnabled(), 1);
}

TEST_F(MainDialogInit, AppendsASeparatorAndTheAboutEntryToTheSystemMenu) {
    RunProgram();
    ASSERT_EQ(ui.menuItems().size(), 2u);
    const auto& separator = ui.menuItems()[0];
    const auto& about = ui.menuItems()[1];
    EXPECT_EQ(separator.templateId, IDD_UPDATE_DIALOG);
    EXPECT_EQ(separator.flags, ui::mf::Separator);
    EXPECT_EQ(about.templateId, IDD_UPDATE_DIALOG);
    EXPECT_EQ(about.flags, ui::mf::String);
    EXPECT_EQ(about.itemId, static_cast<std::uintptr_t>(IDM_ABOUTBOX));
    EXPECT_EQ(about.text, kAboutText);
}

TEST_F(MainDialogInit, AnEmptyOrMissingAboutStringAppendsNothingAndTheBoxCannotBeOpened) {
    struct Case {
        const char* name;
        void (*change)(HeadlessToolkit&);
    };
    const Case cases[] = {
        {"missing", [](HeadlessToolkit& ui) { ui.RemoveString(IDS_ABOUTBOX); }},
        {"empty", [](HeadlessToolkit& ui) { ui.SetString(IDS_ABOUTBOX, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::Program program;
        c.change(program.ui);
        program.ui.NextDialog(IDD_UPDATE_DIALOG).SystemMenuItem(IDM_ABOUTBOX).Click(IDC_CLOSE);
        EXPECT_EQ(program.RunProgram(), 0);
        EXPECT_TRUE(program.ui.menuItems().empty());
        EXPECT_TRUE(program.Runs(IDD_ABOUTBOX).empty());
        EXPECT_EQ(program.ui.problems().size(), 1u);  // the item is not in the menu
        EXPECT_EQ(program.MainRun().result, ui::kIdOk);
    }
}

TEST_F(MainDialogInit, SetsTheIconGroupAsBothWindowIconsBigFirst) {
    RunProgram();
    ASSERT_EQ(ui.icons().size(), 2u);
    EXPECT_EQ(ui.icons()[0].kind, ui::icon::Big);
    EXPECT_EQ(ui.icons()[1].kind, ui::icon::Small);
    for (const auto& icon : ui.icons()) {
        EXPECT_EQ(icon.templateId, IDD_UPDATE_DIALOG);
        EXPECT_EQ(icon.icon, HeadlessToolkit::IconFor(IDI_UPDATE));
    }
}

TEST_F(MainDialogInit, EmptiesTheProgressBarThenSetsItsRangeTo180) {
    HeadlessToolkit::ProgressState shown{};
    ui.NextDialog(IDD_UPDATE_DIALOG)
        .Call([&](const HeadlessToolkit& toolkit, ui::WindowHandle window) {
            shown = toolkit.Progress(window, IDC_PROGRESS);
        });
    RunProgram();
    ASSERT_GE(ui.progress().size(), 2u);
    const auto& position = ui.progress()[0];
    const auto& range = ui.progress()[1];
    EXPECT_EQ(position.controlId, IDC_PROGRESS);
    EXPECT_EQ(position.message, ui::pbm::SetPos);
    EXPECT_EQ(position.wParam, 0u);
    EXPECT_EQ(range.controlId, IDC_PROGRESS);
    EXPECT_EQ(range.message, ui::pbm::SetRange);
    EXPECT_EQ(range.lParam, 0xB40000);
    EXPECT_EQ(ui.progress().size(), 2u);
    EXPECT_EQ(shown.position, 0);
    EXPECT_EQ(shown.lower, 0);
    EXPECT_EQ(shown.upper, 180);
}

TEST_F(MainDialogInit, ExchangesTheProgressBarThenTheThreeTextsBeforeAnythingElse) {
    RunProgram();
    const std::vector<ExchangeRecord> exchanges = MainExchanges();
    ASSERT_GE(exchanges.size(), 4u);
    const std::pair<int, Direction> first[] = {{IDC_PROGRESS, Direction::Bind},
                                               {IDC_CURRENT_FIRMWARE, Direction::ToControl},
                                               {IDC_UPDATE_FIRMWARE, Direction::ToControl},
                                               {IDC_ADAPTER_NAME, Direction::ToControl}};
    for (std::size_t i = 0; i < std::size(first); ++i) {
        EXPECT_EQ(exchanges[i].controlId, first[i].first) << i;
        EXPECT_EQ(exchanges[i].direction, first[i].second) << i;
    }
    // The library's initialisation comes before the dialog's own steps.
    ASSERT_FALSE(ui.menuItems().empty());
    EXPECT_LT(exchanges[3].seq, ui.menuItems()[0].seq);
    // Every later exchange is the same three texts, in the same order; the
    // look-up of "&Update" that gives it the focus exchanges no data.
    std::vector<ExchangeRecord> later;
    std::copy_if(exchanges.begin() + 1, exchanges.end(), std::back_inserter(later),
                 [](const ExchangeRecord& r) {
                     return r.controlId != IDC_UPDATE || r.direction != Direction::Bind;
                 });
    EXPECT_EQ(later.size() + 2, exchanges.size()) << "\"&Update\" looked up once";
    const int texts[] = {IDC_CURRENT_FIRMWARE, IDC_UPDATE_FIRMWARE, IDC_ADAPTER_NAME};
    ASSERT_EQ(later.size() % 3, 0u);
    for (std::size_t i = 0; i < later.size(); ++i) {
        EXPECT_EQ(later[i].controlId, texts[i % 3]) << i;
        EXPECT_EQ(later[i].direction, Direction::ToControl) << i;
        EXPECT_TRUE(later[i].found) << i;
    }
}

TEST_F(MainDialogInit, TheAdapterNameReplacesTheTemplatesPlaceholderBeforeTheDialogShows) {
    ASSERT_EQ(ui.resources().dialogs.at(IDD_UPDATE_DIALOG).Find(IDC_ADAPTER_NAME)->text,
              "Adapter_name");
    struct Case {
        const char* name;
        const char* scenario;
        const char* shown;
    };
    const Case cases[] = {
        {"description read", "", kDescription},
        {"description refused", "fault = OID_GEN_VENDOR_DESCRIPTION refuse\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::Program program;
        program.Scenario(c.scenario);
        program.RunProgram();
        EXPECT_EQ(program.MainRun().textsWhenShown.at(IDC_ADAPTER_NAME), c.shown);
        for (const auto& exchange : program.MainExchanges()) {
            EXPECT_NE(exchange.text, "Adapter_name");
        }
    }
}

TEST_F(MainDialogInit, WithoutAUsableAdapterTheDialogNeverComesOnScreen) {
    Scenario("nt_device = absent\nw2k_control = absent\nw2k_adapter = absent\n");
    EXPECT_EQ(RunProgram(), 1);
    EXPECT_TRUE(endedInside());
    const auto& run = MainRun();
    EXPECT_FALSE(run.shown);
    EXPECT_FALSE(run.result.has_value());
    ASSERT_EQ(ui.boxes().size(), 3u);
    for (const auto& box : ui.boxes()) {
        EXPECT_FALSE(box.ownerVisible) << box.text;
    }
}

}  // namespace
