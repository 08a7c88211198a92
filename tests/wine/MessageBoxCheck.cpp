#include "MessageBoxCheck.h"

#include "WindowQueries.h"

namespace boxes {
namespace {

struct Button {
    int id;
    const char* text;
};

// Wine's texts for the buttons of MB_OK and MB_YESNO.
constexpr Button kOkButtons[] = {{IDOK, "OK"}};
constexpr Button kYesNoButtons[] = {{IDYES, "&Yes"}, {IDNO, "&No"}};
constexpr int kEveryButton[] = {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO};

void CheckButtons(Case& result, HWND box, const std::string& what, Buttons buttons) {
    const Button* expected = buttons == Buttons::Ok ? kOkButtons : kYesNoButtons;
    const std::size_t count = buttons == Buttons::Ok ? 1 : 2;
    for (int id : kEveryButton) {
        const Button* wanted = nullptr;
        for (std::size_t i = 0; i < count; ++i) {
            if (expected[i].id == id) {
                wanted = &expected[i];
            }
        }
        HWND button = GetDlgItem(box, id);
        if (wanted == nullptr) {
            result.Expect(button == nullptr || !IsWindowVisible(button),
                          what + " has a button " + std::to_string(id) + " (\"" +
                              windows::Text(button) + "\")");
        } else if (result.Expect(button != nullptr, what + " has no button " + std::to_string(id) +
                                                        " (\"" + wanted->text + "\")")) {
            result.ExpectText(what + " button " + std::to_string(id), windows::Text(button),
                              wanted->text);
        }
    }
}

}  // namespace

std::string IconName(int icon) {
    switch (icon) {
        case kNoIcon:
            return "no icon";
        case kError:
            return "the error icon";
        case kQuestion:
            return "the question icon";
        case kExclamation:
            return "the exclamation icon";
        default:
            return "icon " + std::to_string(icon);
    }
}

HWND Expect(Case& result, ProgramRun& run, const std::string& what, const Expected& expected,
            DWORD timeoutMs) {
    HWND box = run.WaitForDialog(result, kBoxCaption, what, timeoutMs);
    if (box == nullptr) {
        return nullptr;
    }
    // A box may show before its loop takes the first message: a thread that
    // took none during a long download is hung to Windows until then, and
    // the texts asked for meanwhile would not come.
    if (!result.Expect(windows::WaitUntilAnswering(box, timeouts::kShow),
                       what + " takes no messages")) {
        return nullptr;
    }
    result.ExpectText(what + " text", windows::Text(GetDlgItem(box, 0xFFFF)), expected.text);
    probe::Answer icon{};
    if (result.Expect(run.probe().Ask(box, probe::Op::BoxIcon, {}, icon),
                      what + " icon: " + run.probe().error())) {
        result.ExpectText(what + " icon", IconName(icon.values[0]), IconName(expected.icon));
    }
    CheckButtons(result, box, what, expected.buttons);
    return box;
}

bool Answer(Case& result, HWND box, int button, const std::string& what) {
    return result.Expect(windows::PressButton(box, button), "cannot press a button of " + what) &&
           result.Expect(windows::WaitUntilGone(box, timeouts::kClose), what + " stayed open");
}

}  // namespace boxes
