#include "ui/Dialog.h"

#include "ui/MessageBox.h"

namespace ui {

std::intptr_t Dialog::DoModal() {
    WindowHandle owner = 0;
    if (m_pParentWnd != nullptr) {
        owner = m_pParentWnd->GetSafeHwnd();
    } else if (Dialog* main = m_toolkit.MainWindow(); main != nullptr && main != this) {
        owner = main->GetSafeHwnd();
    }
    return m_toolkit.RunModal(*this, owner);
}

bool Dialog::UpdateData(bool saveAndValidate) {
    DataExchange dx(*this, saveAndValidate);
    DoDataExchange(dx);
    return true;
}

bool Dialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void Dialog::OnOK() {
    if (!UpdateData(true)) {
        return;
    }
    EndDialog(kIdOk);
}

void Dialog::OnCancel() {
    EndDialog(kIdCancel);
}

void Dialog::EndDialog(std::intptr_t result) {
    // A dialog that is not on screen has nothing to end.
    if (m_hWnd != 0) {
        m_toolkit.EndDialog(m_hWnd, result);
    }
}

void Dialog::GotoDlgCtrl(int itemId) {
    const WindowHandle control = m_toolkit.GetDlgItem(m_hWnd, itemId);
    m_toolkit.SendMessageA(m_hWnd, wm::NextDlgCtl, control, 1);
}

int Dialog::MessageBoxA(const char* text, std::uint32_t style) {
    return m_toolkit.MessageBoxA(m_hWnd, text, AppTitle(m_toolkit), style);
}

HandlerResult Dialog::Dispatch(const Message& message) {
    if (message.id == wm::InitDialog) {
        return OnInitDialog() ? 1 : 0;
    }
    if (HandlerResult result = OnMessage(message)) {
        return result;
    }
    if (message.id == wm::Command && HiWord(message.wParam) == bn::Clicked) {
        switch (LoWord(message.wParam)) {
            case kIdOk:
                OnOK();
                return 1;
            case kIdCancel:
                OnCancel();
                return 1;
            default:
                break;
        }
    }
    return std::nullopt;
}

}  // namespace ui
