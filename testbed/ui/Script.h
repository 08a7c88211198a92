// What the user does in the headless window system: for each modal run of a
// dialog, in the order the runs start, a list of actions; for each message
// box, in the order they appear, how it is closed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ui/Message.h"
#include "ui/UiValues.h"

namespace ui::headless {

class HeadlessToolkit;

enum class ActionKind : std::uint8_t {
    Click,           // a push button: WM_COMMAND BN_CLICKED, the button takes the focus
    Escape,          // the dialog manager's IDCANCEL
    Enter,           // the default button: see Focus and Tab; else the template's, else IDOK
    CloseButton,     // the caption's close button: WM_SYSCOMMAND SC_CLOSE
    SysCommand,      // WM_SYSCOMMAND with any command, as from the keyboard
    SystemMenuItem,  // choose an item of the system menu; only items that are there
    Minimise,        // the window becomes iconic
    Restore,         // the window is no longer iconic
    Paint,           // WM_PAINT
    Focus,           // the focus moves to a control as WM_NEXTDLGCTL moves it: a push
                     // button that gets it becomes the default
    Tab,             // the focus moves to the next tab stop, the same way
    Send,            // any message to the dialog
    Call,            // a test's own step inside the running dialog
};

struct Action {
    using Step = std::function<void(HeadlessToolkit&, WindowHandle)>;

    ActionKind kind = ActionKind::Escape;
    std::uint32_t value = 0;  // control id or system command
    Message message{};        // Send only
    Step step;                // Call only
};

// One action on its own, e.g. input queued while the program is busy.
inline Action MakeAction(ActionKind kind, std::uint32_t value = 0, Message message = {}) {
    Action action;
    action.kind = kind;
    action.value = value;
    action.message = message;
    return action;
}

// The actions of one modal run; built by HeadlessToolkit::NextDialog.
struct DialogScript {
    std::optional<int> templateId;  // the run this is meant for, if a test says
    std::vector<Action> actions;
};

class DialogScriptBuilder {
public:
    explicit DialogScriptBuilder(DialogScript& script) : m_script(script) {}

    DialogScriptBuilder& Click(int controlId) {
        return Add(Make(ActionKind::Click, Id(controlId)));
    }
    DialogScriptBuilder& Escape() { return Add(Make(ActionKind::Escape)); }
    DialogScriptBuilder& Enter() { return Add(Make(ActionKind::Enter)); }
    DialogScriptBuilder& CloseButton() { return Add(Make(ActionKind::CloseButton)); }
    DialogScriptBuilder& SysCommand(std::uint32_t command) {
        return Add(Make(ActionKind::SysCommand, command));
    }
    DialogScriptBuilder& SystemMenuItem(std::uint32_t command) {
        return Add(Make(ActionKind::SystemMenuItem, command));
    }
    DialogScriptBuilder& Minimise() { return Add(Make(ActionKind::Minimise)); }
    DialogScriptBuilder& Restore() { return Add(Make(ActionKind::Restore)); }
    DialogScriptBuilder& Paint() { return Add(Make(ActionKind::Paint)); }
    DialogScriptBuilder& Focus(int controlId) {
        return Add(Make(ActionKind::Focus, Id(controlId)));
    }
    DialogScriptBuilder& Tab() { return Add(Make(ActionKind::Tab)); }
    DialogScriptBuilder& Send(const Message& message) {
        return Add(Make(ActionKind::Send, 0, message));
    }
    DialogScriptBuilder& Call(Action::Step step) {
        return Add(Make(ActionKind::Call, 0, {}, std::move(step)));
    }

private:
    static std::uint32_t Id(int controlId) { return static_cast<std::uint32_t>(controlId); }
    static Action Make(ActionKind kind, std::uint32_t value = 0, Message message = {},
                       Action::Step step = {}) {
        Action action;
        action.kind = kind;
        action.value = value;
        action.message = message;
        action.step = std::move(step);
        return action;
    }
    DialogScriptBuilder& Add(Action action) {
        m_script.actions.push_back(std::move(action));
        return *this;
    }
    DialogScript& m_script;
};

// How a message box is closed.
struct BoxAction {
    enum class Kind : std::uint8_t {
        Button,       // one of its buttons
        Enter,        // its default button
        Escape,       // Cancel where it has one; OK on a box with OK alone
        CloseButton,  // as Escape
        Raw,          // the window system answers `value`, whatever the box shows
    };
    Kind kind;
    int value = 0;

    static BoxAction Button(int id) { return {Kind::Button, id}; }
    static BoxAction Enter() { return {Kind::Enter}; }
    static BoxAction Escape() { return {Kind::Escape}; }
    static BoxAction CloseButton() { return {Kind::CloseButton}; }
    static BoxAction Raw(int answer) { return {Kind::Raw, answer}; }
};

}  // namespace ui::headless
