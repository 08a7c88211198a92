#include "testbed/ui/BoxAnswer.h"

#include <algorithm>
#include <array>

namespace ui::headless {
namespace {

constexpr int kIdAbort = 3;
constexpr int kIdRetry = 4;
constexpr int kIdIgnore = 5;
constexpr int kIdTryAgain = 10;
constexpr int kIdContinue = 11;

constexpr std::array<int, 1> kOk = {kIdOk};
constexpr std::array<int, 2> kOkCancel = {kIdOk, kIdCancel};
constexpr std::array<int, 3> kAbortRetryIgnore = {kIdAbort, kIdRetry, kIdIgnore};
constexpr std::array<int, 3> kYesNoCancel = {kIdYes, kIdNo, kIdCancel};
constexpr std::array<int, 2> kYesNo = {kIdYes, kIdNo};
constexpr std::array<int, 2> kRetryCancel = {kIdRetry, kIdCancel};
constexpr std::array<int, 3> kCancelTryContinue = {kIdCancel, kIdTryAgain, kIdContinue};

// MB_DEFBUTTON1..4 in bits 8 to 11.
constexpr int kDefaultButtonShift = 8;
constexpr std::uint32_t kDefaultButtonMask = 0x0F;

bool Has(std::span<const int> buttons, int id) {
    return std::find(buttons.begin(), buttons.end(), id) != buttons.end();
}

int DefaultButton(std::uint32_t style) {
    const std::span<const int> buttons = BoxButtons(style);
    const std::size_t index = (style >> kDefaultButtonShift) & kDefaultButtonMask;
    return index < buttons.size() ? buttons[index] : buttons[0];
}

}  // namespace

std::span<const int> BoxButtons(std::uint32_t style) {
    switch (style & mb::TypeMask) {
        case mb::OkCancel:
            return kOkCancel;
        case mb::AbortRetryIgnore:
            return kAbortRetryIgnore;
        case mb::YesNoCancel:
            return kYesNoCancel;
        case mb::YesNo:
            return kYesNo;
        case mb::RetryCancel:
            return kRetryCancel;
        case 0x06:
            return kCancelTryContinue;
        default:
            return kOk;
    }
}

BoxOutcome CloseBox(std::uint32_t style, const BoxAction& action) {
    const std::span<const int> buttons = BoxButtons(style);
    switch (action.kind) {
        case BoxAction::Kind::Button:
            if (Has(buttons, action.value)) {
                return {action.value, true};
            }
            return {DefaultButton(style), false};
        case BoxAction::Kind::Enter:
            return {DefaultButton(style), true};
        case BoxAction::Kind::Escape:
        case BoxAction::Kind::CloseButton:
            // Escape and the close button work where there is a Cancel
            // button, and on a box with OK alone; elsewhere they do nothing.
            if (Has(buttons, kIdCancel)) {
                return {kIdCancel, true};
            }
            if (buttons.size() == 1 && buttons[0] == kIdOk) {
                return {kIdOk, true};
            }
            return {DefaultButton(style), false};
        case BoxAction::Kind::Raw:
            return {action.value, true};
    }
    return {DefaultButton(style), false};
}

BoxOutcome CloseUnscriptedBox(std::uint32_t style) {
    const BoxOutcome escape = CloseBox(style, BoxAction::Escape());
    if (escape.possible) {
        return escape;
    }
    return CloseBox(style, BoxAction::Enter());
}

}  // namespace ui::headless
