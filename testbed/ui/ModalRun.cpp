// The modal run of a dialog in the headless window system: creation,
// initialisation, centring, the scripted interaction, and the end.
#include <algorithm>
#include <string>

#include "testbed/ui/HeadlessToolkit.h"
#include "ui/Dialog.h"

namespace ui::headless {

// Takes the window down however the run ends: by EndDialog, or by the
// process ending inside it (the simulated exit unwinds through here).
class HeadlessToolkit::RunGuard {
public:
    RunGuard(HeadlessToolkit& toolkit, WindowHandle window, WindowHandle owner)
        : m_toolkit(toolkit), m_window(window), m_owner(owner) {
        if (Window* ownerWindow = m_toolkit.FindWindow(m_owner)) {
            m_ownerWasEnabled = ownerWindow->enabled;
            ownerWindow->enabled = false;  // a modal run disables its owner
        }
        m_toolkit.m_modalStack.push_back(m_window);
    }
    ~RunGuard() {
        if (Window* window = m_toolkit.FindWindow(m_window)) {
            m_toolkit.m_dialogs[window->record].finalTexts = Texts(*window);
            window->dialog->Detach();
            m_toolkit.m_windows.erase(m_window);
        }
        auto& stack = m_toolkit.m_modalStack;
        stack.erase(std::remove(stack.begin(), stack.end(), m_window), stack.end());
        if (Window* ownerWindow = m_toolkit.FindWindow(m_owner)) {
            ownerWindow->enabled = m_ownerWasEnabled;
        }
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    HeadlessToolkit& m_toolkit;
    WindowHandle m_window;
    WindowHandle m_owner;
    bool m_ownerWasEnabled = true;
};

DialogScriptBuilder HeadlessToolkit::NextDialog(std::optional<int> templateId) {
    m_dialogScripts.push_back(DialogScript{templateId, {}});
    return DialogScriptBuilder(m_dialogScripts.back());
}

DialogScript HeadlessToolkit::TakeDialogScript(int templateId, std::size_t record) {
    if (m_dialogScripts.empty()) {
        return {};
    }
    if (m_dialogScripts.front().templateId && *m_dialogScripts.front().templateId != templateId) {
        // Meant for another dialog: keep it for that one.
        m_dialogs[record].scriptMismatch = true;
        Problem("dialog " + std::to_string(templateId) + " ran where the script expected dialog " +
                std::to_string(*m_dialogScripts.front().templateId));
        return {};
    }
    DialogScript script = std::move(m_dialogScripts.front());
    m_dialogScripts.pop_front();
    return script;
}

std::intptr_t HeadlessToolkit::RunModal(Dialog& dialog, WindowHandle owner) {
    const int templateId = dialog.templateId();
    const std::size_t index = m_dialogs.size();
    DialogRecord started;
    started.seq = Next();
    started.templateId = templateId;
    started.owner = owner;
    m_dialogs.push_back(std::move(started));

    const auto found = m_resources.dialogs.find(templateId);
    if (found == m_resources.dialogs.end()) {
        Problem("no dialog template " + std::to_string(templateId));
        m_dialogs[index].result = -1;
        return -1;
    }
    const DialogScript script = TakeDialogScript(templateId, index);

    const WindowHandle handle = m_nextWindow;
    m_nextWindow += kWindowStep;
    Window& window = m_windows[handle];
    window.tmpl = &found->second;
    window.dialog = &dialog;
    window.handle = handle;
    window.owner = owner;
    window.record = index;
    WindowHandle controlHandle = handle;
    for (const ControlTemplate& control : window.tmpl->controls) {
        window.controls.push_back(Control{&control, ++controlHandle, control.text});
    }
    window.defaultButton = TemplateDefaultButton(window);
    m_dialogs[index].window = handle;

    const RunGuard guard(*this, handle, owner);
    dialog.Attach(handle);

    const auto firstTabStop =
        std::find_if(window.controls.begin(), window.controls.end(),
                     [](const Control& c) { return c.tmpl->IsFocusableTabStop(); });
    const WindowHandle focusCandidate =
        firstTabStop != window.controls.end() ? firstTabStop->handle : 0;
    const std::intptr_t init = Deliver(window, Message{wm::InitDialog, focusCandidate, 0});
    m_dialogs[index].initAnswer = init != 0;
    // TRUE: the dialog manager gives the focus to the first tab stop, and
    // only the focus (as Wine's does): a push button there is not made the
    // default.
    if (init != 0) {
        FocusFirstTabStop(window);
    }

    if (!window.ended) {
        DialogRecord& record = m_dialogs[index];
        const Window* ownerWindow = FindWindow(owner);
        record.centred = window.tmpl->x == 0 && window.tmpl->y == 0;
        record.centredOver =
            record.centred && ownerWindow != nullptr && ownerWindow->visible ? owner : 0;
        window.visible = true;
        record.shown = true;
        record.focusWhenShown = window.focus;
        record.defaultWhenShown = window.defaultButton;
        record.textsWhenShown = Texts(window);

        std::size_t used = 0;
        for (const Action& action : script.actions) {
            if (window.ended) {
                break;
            }
            Perform(window, action);
            ++used;
            // The loop takes what was queued while the action's handler ran.
            RunQueued();
        }
        if (!window.ended) {
            m_dialogs[index].endedUnscripted = true;
            window.ended = true;
            window.result = kIdCancel;
        }
        m_dialogs[index].unusedActions = script.actions.size() - used;
    }
    window.visible = false;
    m_dialogs[index].result = window.result;
    return window.result;
}

void HeadlessToolkit::EndDialog(WindowHandle dialog, std::intptr_t result) {
    Window* window = FindWindow(dialog);
    m_endDialogs.push_back(EndDialogRecord{Next(), dialog, result, window != nullptr});
    if (window != nullptr) {
        // The run ends once the handler that asked for it returns.
        window->ended = true;
        window->result = result;
    }
}

void HeadlessToolkit::SendCommand(Window& window, int id) {
    const Control* control = FindControl(window, id);
    Deliver(window, Message{wm::Command, MakeWParam(static_cast<std::uint16_t>(id), bn::Clicked),
                            static_cast<std::intptr_t>(control != nullptr ? control->handle : 0)});
}

int HeadlessToolkit::TemplateDefaultButton(const Window& window) const {
    for (const Control& control : window.controls) {
        if (control.tmpl->IsDefaultButton()) {
            return control.tmpl->id;
        }
    }
    return kIdOk;
}

void HeadlessToolkit::FocusFirstTabStop(Window& window) {
    window.focus = 0;
    for (const Control& control : window.controls) {
        if (control.tmpl->IsFocusableTabStop()) {
            window.focus = control.tmpl->id;
            return;
        }
    }
}

void HeadlessToolkit::MoveFocus(Window& window, int controlId) {
    window.focus = controlId;
    const Control* control = FindControl(window, controlId);
    window.defaultButton = control != nullptr && control->tmpl->IsPushButton()
                               ? controlId
                               : TemplateDefaultButton(window);
}

void HeadlessToolkit::NextTabStop(Window& window) {
    const std::size_t count = window.controls.size();
    std::size_t start = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (window.controls[i].tmpl->id == window.focus) {
            start = i;
            break;
        }
    }
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t i = (start == count ? step - 1 : start + step) % count;
        if (window.controls[i].tmpl->IsFocusableTabStop()) {
            MoveFocus(window, window.controls[i].tmpl->id);
            return;
        }
    }
}

void HeadlessToolkit::Perform(Window& window, const Action& action) {
    const int id = static_cast<int>(action.value);
    const std::string where = " in dialog " + std::to_string(window.tmpl->id);
    switch (action.kind) {
        case ActionKind::Click: {
            const Control* control = FindControl(window, id);
            if (control == nullptr || !control->tmpl->IsClass("BUTTON")) {
                Problem("no button " + std::to_string(id) + where);
                return;
            }
            if ((control->tmpl->style & style::Disabled) != 0) {
                Problem("button " + std::to_string(id) + " is disabled" + where);
                return;
            }
            if (control->tmpl->IsPushButton()) {
                MoveFocus(window, id);  // a click gives a push button the focus
            }
            SendCommand(window, id);
            return;
        }
        case ActionKind::Escape:
            SendCommand(window, kIdCancel);
            return;
        case ActionKind::Enter: {
            // IsDialogMessage: the focused push button when it is the default
            // one, else the default button.
            const int target = window.defaultButton;
            const Control* control = FindControl(window, target);
            if (control != nullptr && (control->tmpl->style & style::Disabled) != 0) {
                Problem("Enter: the default button is disabled" + where);
                return;
            }
            SendCommand(window, target);
            return;
        }
        case ActionKind::CloseButton:
            if ((window.tmpl->style & style::SysMenu) == 0) {
                Problem("no close button" + where);
                return;
            }
            Deliver(window, Message{wm::SysCommand, sc::Close, 0});
            return;
        case ActionKind::SysCommand:
            Deliver(window, Message{wm::SysCommand, action.value, 0});
            return;
        case ActionKind::SystemMenuItem: {
            const bool standard = action.value == sc::Move || action.value == sc::Close;
            const bool appended =
                std::any_of(window.systemMenuItems.begin(), window.systemMenuItems.end(),
                            [&](const MenuItem& item) {
                                return (item.flags & mf::Separator) == 0 && item.id == action.value;
                            });
            if ((window.tmpl->style & style::SysMenu) == 0 || (!standard && !appended)) {
                Problem("no system-menu item " + std::to_string(action.value) + where);
                return;
            }
            Deliver(window, Message{wm::SysCommand, action.value, 0});
            return;
        }
        case ActionKind::Minimise:
            window.iconic = true;
            return;
        case ActionKind::Restore:
            window.iconic = false;
            return;
        case ActionKind::Paint:
            Deliver(window, Message{wm::Paint, 0, 0});
            return;
        case ActionKind::Focus: {
            const Control* control = FindControl(window, id);
            if (control == nullptr || (control->tmpl->style & style::Visible) == 0 ||
                (control->tmpl->style & style::Disabled) != 0) {
                Problem("control " + std::to_string(id) + " cannot take the focus" + where);
                return;
            }
            MoveFocus(window, id);
            return;
        }
        case ActionKind::Tab:
            NextTabStop(window);
            return;
        case ActionKind::Send:
            Deliver(window, action.message);
            return;
        case ActionKind::Call:
            action.step(*this, window.handle);
            return;
    }
}

std::intptr_t HeadlessToolkit::Deliver(Window& window, const Message& message) {
    const std::size_t index = m_messages.size();
    m_messages.push_back(MessageRecord{Next(), window.tmpl->id, message, std::nullopt});
    const HandlerResult result = window.dialog->Dispatch(message);
    m_messages[index].handled = result;
    if (result) {
        return *result;
    }
    return DefaultHandling(window, message);
}

std::intptr_t HeadlessToolkit::DefaultHandling(Window& window, const Message& message) {
    constexpr std::uintptr_t kSysCommandMask = 0xFFF0;
    constexpr std::intptr_t kDefaultBrush = 0xB5000;
    switch (message.id) {
        case wm::SysCommand:
            switch (message.wParam & kSysCommandMask) {
                case sc::Close:
                    return Deliver(window, Message{wm::Close, 0, 0});
                case sc::Minimize:
                    window.iconic = true;
                    return 0;
                case sc::Restore:
                    window.iconic = false;
                    return 0;
                default:
                    return 0;  // move, size, keyboard menu: nothing to model
            }
        case wm::Close: {
            // The dialog manager turns a close into IDCANCEL, unless the
            // dialog's own Cancel button is disabled.
            const Control* cancel = FindControl(window, kIdCancel);
            if (cancel != nullptr && (cancel->tmpl->style & style::Disabled) != 0) {
                return 0;
            }
            SendCommand(window, kIdCancel);
            return 0;
        }
        case wm::NextDlgCtl: {
            if (message.lParam == 0) {
                if (message.wParam != 0) {
                    Problem("WM_NEXTDLGCTL to the previous tab stop is not modelled");
                    return 0;
                }
                NextTabStop(window);
                return 0;
            }
            const auto handle = static_cast<WindowHandle>(message.wParam);
            const auto found =
                std::find_if(window.controls.begin(), window.controls.end(),
                             [handle](const Control& c) { return c.handle == handle; });
            if (found == window.controls.end()) {
                Problem("WM_NEXTDLGCTL to a window that is no control of dialog " +
                        std::to_string(window.tmpl->id));
                return 0;
            }
            MoveFocus(window, found->tmpl->id);
            return 0;
        }
        case wm::SetIcon: {
            IconHandle& slot = message.wParam == icon::Big ? window.bigIcon : window.smallIcon;
            const IconHandle previous = slot;
            slot = static_cast<IconHandle>(message.lParam);
            m_icons.push_back(IconRecord{Next(), window.tmpl->id, message.wParam, slot});
            return static_cast<std::intptr_t>(previous);
        }
        case wm::IconEraseBkgnd:
            RecordPaint(window.tmpl->id, PaintRecord::Kind::EraseIconBackground, message.wParam);
            return 1;
        case wm::Paint:
            RecordPaint(window.tmpl->id, PaintRecord::Kind::DefaultPaint, 0);
            return 0;
        case wm::CtlColor:
            return kDefaultBrush + static_cast<std::intptr_t>(message.ctlColorType);
        default:
            return 0;
    }
}

}  // namespace ui::headless
