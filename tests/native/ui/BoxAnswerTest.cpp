// The headless message box's default button, as Windows makes it: the
// button that MB_DEFBUTTON1 to MB_DEFBUTTON4 (bits 8 to 11 of the style)
// name, and the first one when the box has no such button. Enter presses it;
// a box the test did not script, where Escape does nothing (Yes/No), closes
// with it too.
#include <gtest/gtest.h>

#include "testbed/ui/BoxAnswer.h"
#include "ui/UiValues.h"

namespace box_answer_test {

using ui::headless::BoxAction;

// MB_DEFBUTTON2, 3 and 4 as <winuser.h> gives them.
constexpr std::uint32_t kDefButton2 = 0x100;
constexpr std::uint32_t kDefButton3 = 0x200;
constexpr std::uint32_t kDefButton4 = 0x300;

TEST(BoxAnswer, TheDefaultButtonIsTheOneTheStyleNamesOrTheFirst) {
    struct Case {
        const char* what;
        std::uint32_t style;
        int enter;       // what Enter answers
        int unscripted;  // what a box nobody answers closes with
    };
    const Case cases[] = {
        {"Yes/No", ui::mb::YesNo, ui::kIdYes, ui::kIdYes},
        {"Yes/No, the question icon", ui::mb::YesNo | ui::mb::IconQuestion, ui::kIdYes, ui::kIdYes},
        {"Yes/No, the second button", ui::mb::YesNo | kDefButton2, ui::kIdNo, ui::kIdNo},
        {"Yes/No, a third button it has not", ui::mb::YesNo | kDefButton3, ui::kIdYes, ui::kIdYes},
        {"Yes/No/Cancel, the third button", ui::mb::YesNoCancel | kDefButton3, ui::kIdCancel,
         ui::kIdCancel},
        {"Yes/No/Cancel, a fourth button it has not", ui::mb::YesNoCancel | kDefButton4, ui::kIdYes,
         ui::kIdCancel},
        {"OK/Cancel, the second button", ui::mb::OkCancel | kDefButton2, ui::kIdCancel,
         ui::kIdCancel},
        {"OK alone, a second button it has not", ui::mb::Ok | kDefButton2, ui::kIdOk, ui::kIdOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ui::headless::BoxOutcome enter = ui::headless::CloseBox(c.style, BoxAction::Enter());
        EXPECT_TRUE(enter.possible);
        EXPECT_EQ(enter.answer, c.enter);
        EXPECT_EQ(ui::headless::CloseUnscriptedBox(c.style).answer, c.unscripted);
    }
}

// Escape and the close button do nothing on a Yes/No box.
TEST(BoxAnswer, AYesNoBoxCannotBeEscaped) {
    for (const BoxAction& action : {BoxAction::Escape(), BoxAction::CloseButton()}) {
        const ui::headless::BoxOutcome outcome = ui::headless::CloseBox(ui::mb::YesNo, action);
        EXPECT_FALSE(outcome.possible);
    }
}

}  // namespace box_answer_test
