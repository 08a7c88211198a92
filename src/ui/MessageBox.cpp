#include "ui/MessageBox.h"

#include <cstring>

namespace ui {
namespace {

// The longest path Windows gives a program file (MAX_PATH).
constexpr std::size_t kTitleCapacity = 260;

}  // namespace

const char* AppTitle(Toolkit& toolkit) {
    // Taken from the program file's name on every call, into one buffer that
    // stays valid after it; the name does not change while the program runs,
    // so every box shows the title the library derives once at start-up.
    static char title[kTitleCapacity];
    const char* path = toolkit.ModuleFileName();
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':') {
            name = p + 1;
        }
    }
    std::size_t length = std::strlen(name);
    if (const char* dot = std::strrchr(name, '.'); dot != nullptr) {
        length = static_cast<std::size_t>(dot - name);
    }
    if (length >= sizeof title) {
        length = sizeof title - 1;
    }
    std::memcpy(title, name, length);
    title[length] = '\0';
    return title;
}

std::uint32_t LibraryMessageBoxStyle(std::uint32_t style) {
    if ((style & mb::IconMask) == 0) {
        switch (style & mb::TypeMask) {
            case mb::Ok:
            case mb::OkCancel:
            case mb::YesNo:
            case mb::YesNoCancel:
                style |= mb::IconExclamation;
                break;
            default:
                break;
        }
    }
    return style;
}

int AfxMessageBox(Toolkit& toolkit, const char* text, std::uint32_t style,
                  std::uint32_t /*helpId*/) {
    const std::uint32_t shown = LibraryMessageBoxStyle(style);
    const int answer =
        toolkit.MessageBoxA(toolkit.ActiveModalWindow(), text, AppTitle(toolkit), shown);
    // A box with the OK button alone answers IDOK however it was closed.
    if ((shown & mb::TypeMask) == mb::Ok) {
        return kIdOk;
    }
    return answer;
}

}  // namespace ui
