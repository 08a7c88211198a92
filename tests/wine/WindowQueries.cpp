#include "WindowQueries.h"

namespace windows {
namespace {

constexpr DWORD kSendTimeoutMs = 3000;
constexpr const char* kDialogClass = "#32770";

struct DialogSearch {
    DWORD process;
    std::vector<HWND>* found;
};

BOOL CALLBACK CollectDialog(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<DialogSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.process && ClassName(window) == kDialogClass) {
        search.found->push_back(window);
    }
    return TRUE;
}

}  // namespace

bool AskUnlessHung(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer) {
    constexpr UINT kHungMs = 5000;
    return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kHungMs,
                               &answer) != 0;
}

std::string Text(HWND window) {
    // Room for the card report's plug table with every entry missing.
    char text[4096] = {};
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                             SMTO_ABORTIFHUNG, kSendTimeoutMs, &length)) {
        return "<no answer>";
    }
    text[sizeof text - 1] = '\0';
    return text;
}

std::string ClassName(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

HWND FindChild(HWND parent, const char* className, const char* text) {
    for (HWND child : Children(parent)) {
        if (lstrcmpiA(ClassName(child).c_str(), className) == 0 && Text(child) == text) {
            return child;
        }
    }
    return nullptr;
}

RECT RectInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::vector<HWND> Dialogs(DWORD process) {
    std::vector<HWND> found;
    DialogSearch search{process, &found};
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&search));
    return found;
}

HWND VisibleDialog(DWORD process, const char* caption) {
    for (HWND dialog : Dialogs(process)) {
        char text[256] = {};
        GetWindowTextA(dialog, text, sizeof text);
        if (IsWindowVisible(dialog) && lstrcmpA(text, caption) == 0) {
            return dialog;
        }
    }
    return nullptr;
}

HWND WaitForVisibleDialog(DWORD process, const char* caption, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND dialog = VisibleDialog(process, caption); dialog != nullptr) {
            return dialog;
        }
        if (GetTickCount() - start >= timeoutMs) {
            return nullptr;
        }
        Sleep(kPollMs);
    }
}

std::string DescribeDialogs(DWORD process) {
    std::string description;
    for (HWND dialog : Dialogs(process)) {
        if (!IsWindowVisible(dialog)) {
            continue;
        }
        char caption[256] = {};
        GetWindowTextA(dialog, caption, sizeof caption);
        description += description.empty() ? "" : ", ";
        description += std::string("\"") + caption + "\"";
        if (HWND text = GetDlgItem(dialog, 0xFFFF); text != nullptr) {
            description += " saying \"" + Text(text) + "\"";
        }
    }
    return description.empty() ? "no dialog on screen" : "on screen: " + description;
}

bool WaitUntilAnswering(HWND window, DWORD timeoutMs) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &answer) != 0;
}

bool WaitUntilGone(HWND window, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (IsWindow(window)) {
        if (GetTickCount() - start >= timeoutMs) {
            return false;
        }
        Sleep(kPollMs);
    }
    return true;
}

bool PressButton(HWND dialog, int id) {
    return PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(GetDlgItem(dialog, id))) != FALSE;
}

bool PostKey(HWND window, WORD key) {
    const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    const LPARAM down = 1 | static_cast<LPARAM>(scan) << 16;
    const LPARAM up = down | 0xC0000000;
    if (PostMessageA(window, WM_KEYDOWN, key, down) == FALSE) {
        return false;
    }
    // Escape or Enter may close the dialog before the key-up is posted (seen
    // on two processors): its window is gone, and the key has done its work.
    (void)PostMessageA(window, WM_KEYUP, key, up);
    return true;
}

}  // namespace windows
