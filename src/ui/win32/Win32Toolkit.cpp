#include "ui/win32/Win32Toolkit.h"

#include <commctrl.h>

#include "ui/Dialog.h"
#include "ui/win32/DialogTemplateOrigin.h"
#include "ui/win32/ModalDialogProc.h"

namespace ui::win32 {

namespace {

HWND Window(WindowHandle handle) {
    return reinterpret_cast<HWND>(handle);
}

LPCSTR ResourceId(std::uint32_t id) {
    return MAKEINTRESOURCEA(static_cast<WORD>(id));
}

}  // namespace

Win32Toolkit::Win32Toolkit() : m_instance(GetModuleHandleA(nullptr)) {
    // Present since Windows 95 and NT 4.0; registers "msctls_progress32".
    InitCommonControls();
    GetModuleFileNameA(nullptr, m_moduleFileName, sizeof m_moduleFileName);
    // Windows XP leaves a cut name unterminated.
    m_moduleFileName[sizeof m_moduleFileName - 1] = '\0';
}

void Win32Toolkit::EnableControlContainer() {
    // The program hosts no controls of that kind.
}

void Win32Toolkit::Enable3dControlsStatic() {
    // From Windows 95 and NT 4.0 on the dialog manager itself draws dialog
    // controls in three dimensions for a program marked for Windows 4.0.
}

bool Win32Toolkit::TemplateAtOrigin(int templateId) const {
    HRSRC found = FindResourceA(m_instance, ResourceId(templateId), RT_DIALOG);
    if (found == nullptr) {
        return false;
    }
    HGLOBAL loaded = LoadResource(m_instance, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) {
        return false;
    }
    const std::optional<TemplateOrigin> origin = ReadTemplateOrigin(
        {static_cast<const std::uint8_t*>(bytes), SizeofResource(m_instance, found)});
    return origin && origin->x == 0 && origin->y == 0;
}

std::intptr_t Win32Toolkit::RunModal(Dialog& dialog, WindowHandle owner) {
    if (m_modal.full()) {
        return -1;
    }
    ModalRun run{dialog, m_modal, TemplateAtOrigin(dialog.templateId())};
    return DialogBoxParamA(m_instance, ResourceId(dialog.templateId()), Window(owner),
                           ModalDialogProc, reinterpret_cast<LPARAM>(&run));
}

void Win32Toolkit::EndDialog(WindowHandle dialog, std::intptr_t result) {
    ::EndDialog(Window(dialog), result);
}

WindowHandle Win32Toolkit::GetDlgItem(WindowHandle dialog, int itemId) {
    return reinterpret_cast<WindowHandle>(::GetDlgItem(Window(dialog), itemId));
}

void Win32Toolkit::SetDlgItemTextA(WindowHandle dialog, int itemId, const char* text) {
    ::SetDlgItemTextA(Window(dialog), itemId, text);
}

int Win32Toolkit::GetDlgItemTextA(WindowHandle dialog, int itemId, char* buffer, int capacity) {
    if (buffer == nullptr || capacity <= 0) {
        return 0;
    }
    // A failed read leaves the buffer as it was: the text is then empty.
    buffer[0] = '\0';
    HWND control = ::GetDlgItem(Window(dialog), itemId);
    const int copied = control != nullptr ? GetWindowTextA(control, buffer, capacity) : 0;
    if (copied <= 0) {
        buffer[0] = '\0';
        return 0;
    }
    return copied;
}

std::intptr_t Win32Toolkit::SendMessageA(WindowHandle window, std::uint32_t message,
                                         std::uintptr_t wParam, std::intptr_t lParam) {
    return ::SendMessageA(Window(window), message, wParam, lParam);
}

int Win32Toolkit::MessageBoxA(WindowHandle owner, const char* text, const char* caption,
                              std::uint32_t style) {
    return ::MessageBoxA(Window(owner), text, caption, style);
}

bool Win32Toolkit::IsDialogShown(const char* caption) {
    // The dialog manager's window class.
    const HWND dialog = ::FindWindowA("#32770", caption);
    return dialog != nullptr && ::IsWindowVisible(dialog) != FALSE;
}

void Win32Toolkit::ServeWhileBusy() {
    // The user's input as message ranges, which every Windows family filters
    // by (the PM_QS_ flags are missing on Windows 95 and NT 4.0); the last
    // message of each is that of the newest Windows, whatever version the
    // headers are set to.
    struct Range {
        UINT first;
        UINT last;
    };
    constexpr UINT kLastKey = 0x0109;             // WM_UNICHAR
    constexpr UINT kLastMouse = 0x020E;           // WM_MOUSEHWHEEL
    constexpr UINT kLastNonClientMouse = 0x00AD;  // WM_NCXBUTTONDBLCLK
    static constexpr Range kInput[] = {
        {WM_KEYFIRST, kLastKey},
        {WM_MOUSEFIRST, kLastMouse},
        {WM_NCMOUSEMOVE, kLastNonClientMouse},
    };
    // Bounds, so that a window that never validates, or a flood of input,
    // cannot keep the command here.
    constexpr int kPaintsAtMost = 32;
    constexpr int kInputAtMost = 256;
    MSG message;
    // A click becomes a client or a non-client message only as it is taken
    // (by where it falls), and one of the other range can stop a peek: the
    // ranges are gone through again until none has anything left.
    int removed = 0;
    for (bool any = true; any && removed < kInputAtMost;) {
        any = false;
        for (const Range& range : kInput) {
            while (removed < kInputAtMost &&
                   PeekMessageA(&message, nullptr, range.first, range.last, PM_REMOVE) != FALSE) {
                any = true;
                ++removed;
            }
        }
    }
    // A peek, even one for paint alone, is what shows Windows that the
    // thread is not hung; every peek also answers the messages sent to the
    // thread's windows.
    for (int i = 0; i < kPaintsAtMost &&
                    PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE) != FALSE;
         ++i) {
        DispatchMessageA(&message);
    }
}

int Win32Toolkit::LoadStringA(std::uint32_t id, char* buffer, int capacity) {
    // A capacity of 0 would ask for a pointer into the resource instead.
    if (buffer == nullptr || capacity <= 0) {
        return 0;
    }
    return ::LoadStringA(m_instance, id, buffer, capacity);
}

IconHandle Win32Toolkit::LoadIconA(std::uint32_t id) {
    return reinterpret_cast<IconHandle>(::LoadIconA(m_instance, ResourceId(id)));
}

MenuHandle Win32Toolkit::GetSystemMenu(WindowHandle window, bool revert) {
    return reinterpret_cast<MenuHandle>(::GetSystemMenu(Window(window), revert ? TRUE : FALSE));
}

bool Win32Toolkit::AppendMenuA(MenuHandle menu, std::uint32_t flags, std::uintptr_t itemId,
                               const char* text) {
    return ::AppendMenuA(reinterpret_cast<HMENU>(menu), flags, itemId, text) != FALSE;
}

bool Win32Toolkit::IsIconic(WindowHandle window) {
    return ::IsIconic(Window(window)) != FALSE;
}

DcHandle Win32Toolkit::BeginPaint(WindowHandle window) {
    m_paintWindow = Window(window);
    return reinterpret_cast<DcHandle>(::BeginPaint(m_paintWindow, &m_paint));
}

void Win32Toolkit::EndPaint(WindowHandle window) {
    if (m_paintWindow != nullptr && m_paintWindow == Window(window)) {
        ::EndPaint(m_paintWindow, &m_paint);
    }
    m_paintWindow = nullptr;
}

int Win32Toolkit::GetSystemMetrics(int index) {
    return ::GetSystemMetrics(index);
}

Rect Win32Toolkit::GetClientRect(WindowHandle window) {
    RECT r{};
    ::GetClientRect(Window(window), &r);
    return {r.left, r.top, r.right, r.bottom};
}

bool Win32Toolkit::DrawIcon(DcHandle dc, int x, int y, IconHandle icon) {
    return ::DrawIcon(reinterpret_cast<HDC>(dc), x, y, reinterpret_cast<HICON>(icon)) != FALSE;
}

}  // namespace ui::win32
