// A modal dialog on a resource template: initialisation, data exchange,
// OK and Cancel, and a message map for the derived dialogs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "common/FixedText.h"
#include "ui/Message.h"
#include "ui/Toolkit.h"

namespace ui {

class Dialog;

// What a handler answers: a value for the window system, or nullopt for the
// library's default handling of the message.
using HandlerResult = std::optional<std::intptr_t>;

class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saveAndValidate)
        : m_dialog(dialog), m_bSaveAndValidate(saveAndValidate) {}
    Dialog& dialog() const { return m_dialog; }
    bool saving() const { return m_bSaveAndValidate; }

private:
    Dialog& m_dialog;
    bool m_bSaveAndValidate;
};

class Dialog {
public:
    Dialog(Toolkit& toolkit, int templateId, Dialog* parent = nullptr)
        : m_toolkit(toolkit), m_templateId(templateId), m_pParentWnd(parent) {}
    virtual ~Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    // Runs the dialog modally over its parent, or over the application's
    // main window when it has none; answers the EndDialog result.
    std::intptr_t DoModal();

    // FALSE moves the fields into the controls, TRUE the controls into the fields.
    bool UpdateData(bool saveAndValidate = true);

    virtual void OnOK();      // UpdateData(TRUE), then end with IDOK
    virtual void OnCancel();  // end with IDCANCEL

    // Gives a control the focus the way the dialog manager moves it on Tab:
    // a push button that gets it becomes the default one, so that Enter
    // presses it. A dialog that does this in OnInitDialog answers FALSE.
    void GotoDlgCtrl(int itemId);

    // The dialog's own message box: owned by the dialog, captioned with the
    // application's title, no icon added.
    int MessageBoxA(const char* text, std::uint32_t style);

    int templateId() const { return m_templateId; }
    WindowHandle GetSafeHwnd() const { return m_hWnd; }
    Toolkit& toolkit() const { return m_toolkit; }

    // Backend entry points.
    void Attach(WindowHandle window) { m_hWnd = window; }
    void Detach() { m_hWnd = 0; }
    HandlerResult Dispatch(const Message& message);

protected:
    virtual bool OnInitDialog();
    virtual void DoDataExchange(DataExchange&) {}
    // The derived dialog's message map; nullopt: not in the map.
    virtual HandlerResult OnMessage(const Message&) { return std::nullopt; }
    void EndDialog(std::intptr_t result);

    Toolkit& m_toolkit;
    WindowHandle m_hWnd = 0;

private:
    int m_templateId;
    Dialog* m_pParentWnd;
};

// A message-map entry of dialog class D: a message (for WM_COMMAND, a control
// id and notification code) and the handler it goes to.
template <class D>
struct MessageMapEntry {
    std::uint32_t message;
    std::uint16_t controlId;
    std::uint16_t notifyCode;
    HandlerResult (*handler)(D&, const Message&);
};

template <class D>
HandlerResult DispatchMessageMap(D& dialog, std::span<const MessageMapEntry<D>> map,
                                 const Message& message) {
    for (const auto& entry : map) {
        if (entry.message != message.id) {
            continue;
        }
        if (message.id == wm::Command && (LoWord(message.wParam) != entry.controlId ||
                                          HiWord(message.wParam) != entry.notifyCode)) {
            continue;
        }
        return entry.handler(dialog, message);
    }
    return std::nullopt;
}

// Data exchange between a text field and a control; a longer text read
// back from the control is cut to the field's capacity.
template <std::size_t Capacity>
void DDX_Text(DataExchange& dx, int itemId, text::FixedText<Capacity>& value) {
    const Dialog& dialog = dx.dialog();
    if (dx.saving()) {
        const int length = dialog.toolkit().GetDlgItemTextA(dialog.GetSafeHwnd(), itemId,
                                                            value.storage(), Capacity + 1);
        value.SetLength(length > 0 ? static_cast<std::size_t>(length) : 0);
    } else {
        dialog.toolkit().SetDlgItemTextA(dialog.GetSafeHwnd(), itemId, value.c_str());
    }
}

}  // namespace ui
