// The dialog base: initialisation and dispatch, OnOK and OnCancel, EndDialog
// on a dialog that is not on screen, and the owner of a modal run.
#include <gtest/gtest.h>

#include "TestDialog.h"

namespace {

using ui::headless::HeadlessToolkit;
using ui_test::kAct;
using ui_test::kEdit;
using ui_test::kTemplate;
using ui_test::TestDialog;

class DialogTest : public ::testing::Test {
protected:
    HeadlessToolkit ui{ui_test::TestResources()};
};

TEST_F(DialogTest, InitialisationPutsTheFieldsIntoTheControlsAndFocusesTheFirstTabStop) {
    TestDialog dialog(ui);
    (void)dialog.DoModal();
    ASSERT_EQ(ui.dialogs().size(), 1u);
    const auto& run = ui.dialogs()[0];
    EXPECT_TRUE(run.initAnswer);
    EXPECT_EQ(run.textsWhenShown.at(kEdit), "field");
    EXPECT_EQ(run.focusWhenShown, kEdit);
    // Nothing scripted: the run ends with IDCANCEL, marked as such.
    EXPECT_TRUE(run.endedUnscripted);
    EXPECT_EQ(run.result, ui::kIdCancel);
}

TEST_F(DialogTest, TheMessageMapTakesItsOwnEntriesAndLeavesTheRestToTheDefault) {
    TestDialog dialog(ui);
    const ui::Message doubleClick{ui::wm::Command, ui::MakeWParam(kAct, 5), 0};
    const ui::Message otherButton{ui::wm::Command, ui::MakeWParam(999, ui::bn::Clicked), 0};
    ui.NextDialog().Click(kAct).Send(doubleClick).Send(otherButton).Escape();
    EXPECT_EQ(dialog.DoModal(), ui::kIdCancel);

    EXPECT_EQ(dialog.acted, 1);
    std::vector<std::uintptr_t> defaulted;
    for (const auto& record : ui.DefaultHandled()) {
        if (record.message.id == ui::wm::Command) {
            defaulted.push_back(record.message.wParam);
        }
    }
    EXPECT_EQ(defaulted, (std::vector<std::uintptr_t>{doubleClick.wParam, otherButton.wParam}));
}

TEST_F(DialogTest, OkTakesTheControlsBackIntoTheFieldsAndCancelLeavesThem) {
    struct Case {
        const char* name;
        void (*close)(ui::headless::DialogScriptBuilder&);
        std::intptr_t result;
        const char* field;
    };
    const Case cases[] = {
        {"Enter on the edit", [](auto& s) { s.Enter(); }, ui::kIdOk, "typed"},
        {"Escape", [](auto& s) { s.Escape(); }, ui::kIdCancel, "field"},
        {"close button", [](auto& s) { s.CloseButton(); }, ui::kIdCancel, "field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessToolkit toolkit(ui_test::TestResources());
        TestDialog dialog(toolkit);
        auto script = toolkit.NextDialog().Call([](HeadlessToolkit& t, ui::WindowHandle window) {
            t.SetDlgItemTextA(window, kEdit, "typed");  // the user types
        });
        c.close(script);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_strField.view(), c.field);
        EXPECT_FALSE(toolkit.dialogs()[0].endedUnscripted);
        EXPECT_TRUE(toolkit.problems().empty());
    }
}

TEST_F(DialogTest, EndingADialogThatIsNotOnScreenDoesNothing) {
    TestDialog running(ui);
    TestDialog neverRun(ui);
    TestDialog finished(ui);
    ui.NextDialog()
        .Call([&](HeadlessToolkit&, ui::WindowHandle) {
            neverRun.OnCancel();
            (void)finished.DoModal();
            finished.OnCancel();
        })
        .Click(kAct)
        .Escape();
    ui.NextDialog().Escape();  // `finished`
    EXPECT_EQ(running.DoModal(), ui::kIdCancel);

    // Only `finished` ended through EndDialog while it ran, and `running` by
    // its own Escape, after its button still worked.
    ASSERT_EQ(ui.endDialogCalls().size(), 2u);
    EXPECT_EQ(ui.endDialogCalls()[0].window, ui.dialogs()[1].window);
    EXPECT_EQ(ui.endDialogCalls()[1].window, ui.dialogs()[0].window);
    EXPECT_EQ(running.acted, 1);
    EXPECT_FALSE(ui.dialogs()[0].endedUnscripted);
}

TEST_F(DialogTest, AModalRunIsOwnedByItsParentElseByTheMainWindow) {
    TestDialog main(ui);
    TestDialog parent(ui);
    ui.SetMainWindow(&main);
    ui.NextDialog().Call([&](HeadlessToolkit& toolkit, ui::WindowHandle) {
        TestDialog orphan(toolkit);
        (void)orphan.DoModal();
        (void)parent.DoModal();
    });
    ui.NextDialog();  // orphan
    ui.NextDialog().Call([&](HeadlessToolkit& toolkit, ui::WindowHandle) {
        TestDialog child(toolkit, &parent);
        (void)child.DoModal();
    });
    (void)main.DoModal();

    ASSERT_EQ(ui.dialogs().size(), 4u);
    const auto& mainRun = ui.dialogs()[0];
    const auto& orphanRun = ui.dialogs()[1];
    const auto& parentRun = ui.dialogs()[2];
    const auto& childRun = ui.dialogs()[3];
    EXPECT_EQ(mainRun.owner, 0u);  // the main window has no owner of its own
    EXPECT_EQ(orphanRun.owner, mainRun.window);
    EXPECT_EQ(parentRun.owner, mainRun.window);
    EXPECT_EQ(childRun.owner, parentRun.window);
    // A template at 0,0 is centred over its owner, or on the screen.
    EXPECT_TRUE(childRun.centred);
    EXPECT_EQ(childRun.centredOver, parentRun.window);
    EXPECT_EQ(mainRun.centredOver, 0u);
}

}  // namespace
