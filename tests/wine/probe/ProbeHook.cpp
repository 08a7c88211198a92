// The probe hook: loaded into the program under test by a WH_GETMESSAGE
// hook, it answers the test program's questions about windows of that
// process through the shared section.
#include <windows.h>

#include <cstring>

#include "probe/ProbeProtocol.h"

namespace {

using probe::Answer;
using probe::Op;
using probe::Request;

HWND WindowOf(const Request& request) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(request.window));
}

void MapRect(const Request& request, Answer& answer) {
    RECT rect{request.args[0], request.args[1], request.args[2], request.args[3]};
    answer.ok = MapDialogRect(WindowOf(request), &rect) ? 1 : 0;
    answer.values[0] = rect.left;
    answer.values[1] = rect.top;
    answer.values[2] = rect.right;
    answer.values[3] = rect.bottom;
}

void SystemMenuItem(const Request& request, Answer& answer) {
    HMENU menu = GetSystemMenu(WindowOf(request), FALSE);
    if (menu == nullptr) {
        return;
    }
    const int count = GetMenuItemCount(menu);
    const int position = count - request.args[0];
    answer.values[0] = count;
    if (position < 0 || position >= count) {
        return;
    }
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    item.dwTypeData = answer.text;
    item.cch = sizeof answer.text - 1;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item)) {
        return;
    }
    answer.ok = 1;
    answer.values[1] = static_cast<std::int32_t>(item.fType);
    answer.values[2] = static_cast<std::int32_t>(item.wID);
}

void IconSize(HICON icon, std::int32_t& width, std::int32_t& height) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) {
        return;
    }
    BITMAP bitmap{};
    if (info.hbmColor != nullptr && GetObjectA(info.hbmColor, sizeof bitmap, &bitmap) != 0) {
        width = bitmap.bmWidth;
        height = bitmap.bmHeight;
    }
    if (info.hbmColor != nullptr) {
        DeleteObject(info.hbmColor);
    }
    if (info.hbmMask != nullptr) {
        DeleteObject(info.hbmMask);
    }
}

void WindowIcons(const Request& request, Answer& answer) {
    HWND window = WindowOf(request);
    const auto big = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0));
    const auto small = reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0));
    HICON group = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(request.args[0]));
    answer.ok = 1;
    answer.values[0] = big != nullptr;
    answer.values[1] = small != nullptr;
    answer.values[2] = big != nullptr && big == group;
    answer.values[3] = small != nullptr && small == group;
    if (big != nullptr) {
        IconSize(big, answer.values[4], answer.values[5]);
    }
}

struct IconSearch {
    HICON icon = nullptr;
};

BOOL CALLBACK FindIconStatic(HWND child, LPARAM context) {
    auto& search = *reinterpret_cast<IconSearch*>(context);
    char className[16];
    if (GetClassNameA(child, className, sizeof className) == 0 ||
        lstrcmpiA(className, "Static") != 0) {
        return TRUE;
    }
    if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
        return TRUE;
    }
    search.icon = reinterpret_cast<HICON>(SendMessageA(child, STM_GETICON, 0, 0));
    return search.icon == nullptr;
}

// IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK.
constexpr std::int32_t kStandardIcons[] = {32513, 32514, 32515, 32516};

void BoxIcon(const Request& request, Answer& answer) {
    IconSearch search;
    EnumChildWindows(WindowOf(request), FindIconStatic, reinterpret_cast<LPARAM>(&search));
    answer.ok = 1;
    if (search.icon == nullptr) {
        return;
    }
    answer.values[0] = -1;
    for (std::int32_t id : kStandardIcons) {
        if (LoadIconA(nullptr, MAKEINTRESOURCEA(id)) == search.icon) {
            answer.values[0] = id;
        }
    }
}

void Focus(const Request&, Answer& answer) {
    HWND focus = GetFocus();
    answer.ok = 1;
    answer.values[0] = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(focus));
    answer.values[1] = focus != nullptr ? GetDlgCtrlID(focus) : 0;
}

void TextExtent(const Request& request, Answer& answer) {
    HWND window = WindowOf(request);
    const auto font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return;
    }
    HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    char text[probe::kTextCapacity] = {};
    const int length = GetWindowTextA(window, text, sizeof text);
    SIZE size{};
    TEXTMETRICA metrics{};
    if (GetTextExtentPoint32A(dc, text, length, &size) && GetTextMetricsA(dc, &metrics) &&
        GetTextFaceA(dc, sizeof answer.text, answer.text) > 0) {
        answer.ok = 1;
        answer.values[0] = size.cx;
        answer.values[1] = size.cy;
        // Points from the character height, as the font was asked for.
        answer.values[2] =
            MulDiv(metrics.tmHeight - metrics.tmInternalLeading, 72, GetDeviceCaps(dc, LOGPIXELSY));
    }
    if (previous != nullptr) {
        SelectObject(dc, previous);
    }
    ReleaseDC(window, dc);
}

void Serve(const Request& request, Answer& answer) {
    switch (request.op) {
        case Op::MapDialogRect:
            MapRect(request, answer);
            break;
        case Op::SystemMenuItem:
            SystemMenuItem(request, answer);
            break;
        case Op::WindowIcons:
            WindowIcons(request, answer);
            break;
        case Op::BoxIcon:
            BoxIcon(request, answer);
            break;
        case Op::Focus:
            Focus(request, answer);
            break;
        case Op::TextExtent:
            TextExtent(request, answer);
            break;
    }
}

// Answers the request of the given sequence number, if it is the one waiting.
void AnswerRequest(std::uint32_t sequence) {
    HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, probe::kSectionName);
    if (mapping == nullptr) {
        return;
    }
    auto* section = static_cast<probe::Section*>(
        MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(probe::Section)));
    if (section != nullptr) {
        if (section->request.sequence == sequence) {
            probe::Answer answer{};
            answer.sequence = sequence;
            Serve(section->request, answer);
            answer.text[sizeof answer.text - 1] = '\0';
            std::memcpy(&section->answer, &answer, sizeof answer);
            if (HANDLE answered = OpenEventA(EVENT_MODIFY_STATE, FALSE, probe::kAnsweredEventName);
                answered != nullptr) {
                SetEvent(answered);
                CloseHandle(answered);
            }
        }
        UnmapViewOfFile(section);
    }
    CloseHandle(mapping);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    ProbeGetMessageHook(int code, WPARAM removal, LPARAM message) {
    static const UINT requestMessage = RegisterWindowMessageA(probe::kRequestMessageName);
    if (code == HC_ACTION && removal == PM_REMOVE) {
        auto* msg = reinterpret_cast<MSG*>(message);
        if (msg->message == requestMessage) {
            AnswerRequest(static_cast<std::uint32_t>(msg->wParam));
            // Nobody else is meant to see it.
            msg->message = WM_NULL;
        }
    }
    return CallNextHookEx(nullptr, code, removal, message);
}
