// The headless window system's windows, controls, boxes, resources, menus
// and painting; the modal run itself is in ModalRun.cpp.
#include "testbed/ui/HeadlessToolkit.h"

#include <algorithm>
#include <cstring>

#include "testbed/ui/BoxAnswer.h"
#include "ui/Dialog.h"

namespace ui::headless {
namespace {

// Dialog units of an 8-point "MS Sans Serif" dialog: 4 horizontal units to
// a 6-pixel base unit, 8 vertical units to a 13-pixel one.
constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;
constexpr int kIconSize = 32;

bool IsProgressBar(const ControlTemplate& control) {
    return control.IsClass("msctls_progress32");
}

}  // namespace

HeadlessToolkit::HeadlessToolkit(Resources resources) : m_resources(std::move(resources)) {
    m_metrics[sm::CxIcon] = kIconSize;
    m_metrics[sm::CyIcon] = kIconSize;
}

std::vector<MessageRecord> HeadlessToolkit::DefaultHandled() const {
    std::vector<MessageRecord> defaults;
    std::copy_if(m_messages.begin(), m_messages.end(), std::back_inserter(defaults),
                 [](const MessageRecord& record) { return !record.handled; });
    return defaults;
}

HeadlessToolkit::Window* HeadlessToolkit::FindWindow(WindowHandle handle) {
    const auto found = m_windows.find(handle);
    return found != m_windows.end() ? &found->second : nullptr;
}

const HeadlessToolkit::Window* HeadlessToolkit::FindWindow(WindowHandle handle) const {
    const auto found = m_windows.find(handle);
    return found != m_windows.end() ? &found->second : nullptr;
}

HeadlessToolkit::Control* HeadlessToolkit::FindControl(Window& window, int id) {
    for (Control& control : window.controls) {
        if (control.tmpl->id == id) {
            return &control;
        }
    }
    return nullptr;
}

const HeadlessToolkit::Control* HeadlessToolkit::FindControl(const Window& window, int id) const {
    for (const Control& control : window.controls) {
        if (control.tmpl->id == id) {
            return &control;
        }
    }
    return nullptr;
}

HeadlessToolkit::Control* HeadlessToolkit::FindControlByHandle(WindowHandle handle,
                                                               Window** owner) {
    for (auto& [dialogHandle, window] : m_windows) {
        for (Control& control : window.controls) {
            if (control.handle == handle) {
                *owner = &window;
                return &control;
            }
        }
    }
    return nullptr;
}

std::map<int, std::string> HeadlessToolkit::Texts(const Window& window) {
    std::map<int, std::string> texts;
    for (const Control& control : window.controls) {
        texts.emplace(control.tmpl->id, control.text);
    }
    return texts;
}

int HeadlessToolkit::TemplateOf(WindowHandle window) const {
    const Window* found = FindWindow(window);
    return found != nullptr ? found->tmpl->id : 0;
}

Dialog* HeadlessToolkit::DialogOf(WindowHandle window) const {
    const Window* found = FindWindow(window);
    return found != nullptr ? found->dialog : nullptr;
}

WindowHandle HeadlessToolkit::WindowOf(int templateId) const {
    for (auto it = m_modalStack.rbegin(); it != m_modalStack.rend(); ++it) {
        if (TemplateOf(*it) == templateId) {
            return *it;
        }
    }
    return 0;
}

std::string HeadlessToolkit::ControlText(WindowHandle dialog, int controlId) const {
    const Window* window = FindWindow(dialog);
    const Control* control = window != nullptr ? FindControl(*window, controlId) : nullptr;
    return control != nullptr ? control->text : std::string();
}

int HeadlessToolkit::FocusedControl(WindowHandle dialog) const {
    const Window* window = FindWindow(dialog);
    return window != nullptr ? window->focus : 0;
}

bool HeadlessToolkit::IsEnabled(WindowHandle window) const {
    const Window* found = FindWindow(window);
    return found != nullptr && found->enabled;
}

bool HeadlessToolkit::IsVisible(WindowHandle window) const {
    const Window* found = FindWindow(window);
    return found != nullptr && found->visible;
}

HeadlessToolkit::ProgressState HeadlessToolkit::Progress(WindowHandle dialog, int controlId) const {
    const Window* window = FindWindow(dialog);
    const Control* control = window != nullptr ? FindControl(*window, controlId) : nullptr;
    if (control == nullptr) {
        return {0, 0, 0};
    }
    return {control->position, control->lower, control->upper};
}

IconHandle HeadlessToolkit::WindowIcon(WindowHandle dialog, std::uintptr_t kind) const {
    const Window* window = FindWindow(dialog);
    if (window == nullptr) {
        return 0;
    }
    return kind == icon::Big ? window->bigIcon : window->smallIcon;
}

WindowHandle HeadlessToolkit::GetDlgItem(WindowHandle dialog, int itemId) {
    Window* window = FindWindow(dialog);
    const Control* control = window != nullptr ? FindControl(*window, itemId) : nullptr;
    m_exchanges.push_back(ExchangeRecord{Next(),
                                         TemplateOf(dialog),
                                         itemId,
                                         ExchangeRecord::Direction::Bind,
                                         {},
                                         control != nullptr});
    if (control == nullptr) {
        Problem("GetDlgItem: no control " + std::to_string(itemId) + " in window " +
                std::to_string(dialog));
        return 0;
    }
    return control->handle;
}

void HeadlessToolkit::RecordExchange(const char* call, WindowHandle dialog, int itemId,
                                     ExchangeRecord::Direction direction, const std::string& text,
                                     bool found) {
    m_exchanges.push_back(
        ExchangeRecord{Next(), TemplateOf(dialog), itemId, direction, text, found});
    if (!found) {
        Problem(std::string(call) + ": no control " + std::to_string(itemId) + " in window " +
                std::to_string(dialog));
    }
}

void HeadlessToolkit::SetDlgItemTextA(WindowHandle dialog, int itemId, const char* text) {
    Window* window = FindWindow(dialog);
    Control* control = window != nullptr ? FindControl(*window, itemId) : nullptr;
    RecordExchange("SetDlgItemText", dialog, itemId, ExchangeRecord::Direction::ToControl, text,
                   control != nullptr);
    if (control != nullptr) {
        control->text = text;
    }
}

int HeadlessToolkit::GetDlgItemTextA(WindowHandle dialog, int itemId, char* buffer, int capacity) {
    const Window* window = FindWindow(dialog);
    const Control* control = window != nullptr ? FindControl(*window, itemId) : nullptr;
    // As the window system copies it: cut to the room, always ended.
    std::string text = control != nullptr ? control->text : std::string();
    if (capacity <= 0) {
        text.clear();
    } else {
        text.resize(std::min(text.size(), static_cast<std::size_t>(capacity - 1)));
        std::memcpy(buffer, text.c_str(), text.size() + 1);
    }
    RecordExchange("GetDlgItemText", dialog, itemId, ExchangeRecord::Direction::FromControl, text,
                   control != nullptr);
    return static_cast<int>(text.size());
}

std::intptr_t HeadlessToolkit::SendMessageA(WindowHandle window, std::uint32_t message,
                                            std::uintptr_t wParam, std::intptr_t lParam) {
    if (Window* dialog = FindWindow(window)) {
        return Deliver(*dialog, Message{message, wParam, lParam});
    }
    Window* owner = nullptr;
    if (Control* control = FindControlByHandle(window, &owner)) {
        return ControlMessage(*owner, *control, message, wParam, lParam);
    }
    Problem("message " + std::to_string(message) + " to unknown window " + std::to_string(window));
    return 0;
}

std::intptr_t HeadlessToolkit::ControlMessage(Window& window, Control& control,
                                              std::uint32_t message, std::uintptr_t wParam,
                                              std::intptr_t lParam) {
    if (!IsProgressBar(*control.tmpl)) {
        Problem("message " + std::to_string(message) + " to control " +
                std::to_string(control.tmpl->id) + " of dialog " + std::to_string(window.tmpl->id) +
                " is not modelled");
        return 0;
    }
    m_progress.push_back(ProgressRecord{Next(), control.tmpl->id, message, wParam, lParam});
    // The bar keeps its position within its range, as the common control does.
    auto clamp = [&control] {
        control.position = std::clamp(control.position, control.lower, control.upper);
    };
    switch (message) {
        case pbm::SetPos: {
            const int previous = control.position;
            control.position = static_cast<int>(wParam);
            clamp();
            return previous;
        }
        case pbm::SetRange: {
            const auto previous =
                static_cast<std::intptr_t>(MakeWParam(static_cast<std::uint16_t>(control.lower),
                                                      static_cast<std::uint16_t>(control.upper)));
            control.lower = LoWord(static_cast<std::uintptr_t>(lParam));
            control.upper = HiWord(static_cast<std::uintptr_t>(lParam));
            clamp();
            return previous;
        }
        case pbm::GetPos:
            return control.position;
        default:
            return 0;
    }
}

int HeadlessToolkit::MessageBoxA(WindowHandle owner, const char* text, const char* caption,
                                 std::uint32_t style) {
    BoxRecord record;
    record.seq = Next();
    record.owner = owner;
    record.ownerTemplate = TemplateOf(owner);
    record.ownerVisible = IsVisible(owner);
    record.text = text != nullptr ? text : "";
    record.caption = caption != nullptr ? caption : "";
    record.style = style;
    Window* ownerWindow = FindWindow(owner);
    if (owner != 0 && ownerWindow == nullptr) {
        Problem("box \"" + record.text + "\" owned by unknown window " + std::to_string(owner));
    }
    if (m_boxScripts.empty() && m_boxAnswerer) {
        m_boxScripts.push_back(m_boxAnswerer(record));
    }
    if (m_boxScripts.empty()) {
        const BoxOutcome outcome = CloseUnscriptedBox(style);
        record.answer = outcome.answer;
        if ((style & mb::TypeMask) != mb::Ok) {
            Problem("unscripted box \"" + record.text + "\" answered " +
                    std::to_string(outcome.answer));
        }
    } else {
        const BoxOutcome outcome = CloseBox(style, m_boxScripts.front());
        m_boxScripts.pop_front();
        record.answer = outcome.answer;
        record.scripted = true;
        if (!outcome.possible) {
            Problem("box \"" + record.text + "\" cannot be closed as scripted");
        }
    }
    m_boxes.push_back(std::move(record));
    return m_boxes.back().answer;
}

WindowHandle HeadlessToolkit::ActiveModalWindow() {
    return m_modalStack.empty() ? 0 : m_modalStack.back();
}

bool HeadlessToolkit::IsDialogShown(const char* caption) {
    const std::string wanted = caption != nullptr ? caption : "";
    for (const auto& [handle, window] : m_windows) {
        if (window.visible && !window.ended && window.tmpl->caption == wanted) {
            return true;
        }
    }
    return m_otherProcessDialogs && m_otherProcessDialogs(wanted);
}

int HeadlessToolkit::LoadStringA(std::uint32_t id, char* buffer, int capacity) {
    if (capacity <= 0) {
        return 0;
    }
    const auto found = m_resources.strings.find(id);
    const std::string text = found != m_resources.strings.end() ? found->second : std::string();
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

IconHandle HeadlessToolkit::LoadIconA(std::uint32_t id) {
    return m_resources.icons.contains(id) ? IconFor(id) : 0;
}

MenuHandle HeadlessToolkit::GetSystemMenu(WindowHandle window, bool revert) {
    Window* found = FindWindow(window);
    if (found == nullptr || (found->tmpl->style & style::SysMenu) == 0) {
        return 0;
    }
    if (revert) {
        found->systemMenuItems.clear();
        return 0;
    }
    found->systemMenu = kMenuBase + window;
    return found->systemMenu;
}

bool HeadlessToolkit::AppendMenuA(MenuHandle menu, std::uint32_t flags, std::uintptr_t itemId,
                                  const char* text) {
    for (auto& [handle, window] : m_windows) {
        if (window.systemMenu != 0 && window.systemMenu == menu) {
            window.systemMenuItems.push_back(MenuItem{flags, itemId});
            const bool separator = (flags & mf::Separator) != 0;
            m_menuItems.push_back(MenuItemRecord{Next(), window.tmpl->id, flags, itemId,
                                                 separator || text == nullptr ? "" : text});
            return true;
        }
    }
    Problem("AppendMenu to unknown menu " + std::to_string(menu));
    return false;
}

bool HeadlessToolkit::IsIconic(WindowHandle window) {
    const Window* found = FindWindow(window);
    return found != nullptr && found->iconic;
}

DcHandle HeadlessToolkit::BeginPaint(WindowHandle window) {
    Window* found = FindWindow(window);
    if (found == nullptr) {
        Problem("BeginPaint on unknown window " + std::to_string(window));
        return 0;
    }
    found->paintDc = ++m_nextDc;
    RecordPaint(found->tmpl->id, PaintRecord::Kind::BeginPaint, found->paintDc);
    return found->paintDc;
}

void HeadlessToolkit::EndPaint(WindowHandle window) {
    Window* found = FindWindow(window);
    if (found == nullptr || found->paintDc == 0) {
        Problem("EndPaint without BeginPaint on window " + std::to_string(window));
        return;
    }
    RecordPaint(found->tmpl->id, PaintRecord::Kind::EndPaint, found->paintDc);
    found->paintDc = 0;
}

void HeadlessToolkit::RecordPaint(int templateId, PaintRecord::Kind kind, DcHandle dc, int x, int y,
                                  IconHandle icon) {
    PaintRecord record;
    record.seq = Next();
    record.templateId = templateId;
    record.kind = kind;
    record.dc = dc;
    record.x = x;
    record.y = y;
    record.icon = icon;
    m_paints.push_back(record);
}

int HeadlessToolkit::GetSystemMetrics(int index) {
    const auto found = m_metrics.find(index);
    return found != m_metrics.end() ? found->second : 0;
}

Rect HeadlessToolkit::GetClientRect(WindowHandle window) {
    const Window* found = FindWindow(window);
    if (found == nullptr) {
        return Rect{0, 0, 0, 0};
    }
    if (const auto configured = m_clientRects.find(found->tmpl->id);
        configured != m_clientRects.end()) {
        return configured->second;
    }
    return Rect{0, 0, found->tmpl->cx * kBaseUnitX / 4, found->tmpl->cy * kBaseUnitY / 8};
}

bool HeadlessToolkit::DrawIcon(DcHandle dc, int x, int y, IconHandle icon) {
    int templateId = 0;
    for (const auto& [handle, window] : m_windows) {
        if (window.paintDc != 0 && window.paintDc == dc) {
            templateId = window.tmpl->id;
        }
    }
    if (templateId == 0) {
        Problem("DrawIcon outside a paint of a window");
    }
    RecordPaint(templateId, PaintRecord::Kind::DrawIcon, dc, x, y, icon);
    return true;
}

}  // namespace ui::headless
