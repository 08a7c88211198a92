#include "CloseActions.h"

#include <string>

#include "WindowQueries.h"

bool PressKey(Case& result, ProgramRun& run, HWND dialog, WORD key) {
    HWND focus = run.Focus(result, dialog);
    if (focus == nullptr || (focus != dialog && !IsChild(dialog, focus))) {
        focus = dialog;
    }
    if (windows::PostKey(focus, key)) {
        return true;
    }
    const DWORD error = GetLastError();
    return result.Expect(false, "cannot post the key (error " + std::to_string(error) + ", focus " +
                                    std::to_string(reinterpret_cast<std::uintptr_t>(focus)) +
                                    (focus == dialog ? " the dialog" : " a control") +
                                    (IsWindow(focus) ? ", a window" : ", no window") + ")");
}

bool PressCaptionClose(HWND dialog) {
    return PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
}
