#include "testbed/ui/DialogTemplate.h"

#include <strings.h>

namespace ui::headless {

bool ControlTemplate::IsClass(const char* name) const {
    // Window class names are not case-sensitive.
    return strcasecmp(className.c_str(), name) == 0;
}

bool ControlTemplate::IsPushButton() const {
    const std::uint32_t type = style & style::ButtonTypeMask;
    return IsClass("BUTTON") && (type == style::PushButton || type == style::DefPushButton);
}

bool ControlTemplate::IsDefaultButton() const {
    return IsClass("BUTTON") && (style & style::ButtonTypeMask) == style::DefPushButton;
}

bool ControlTemplate::IsFocusableTabStop() const {
    return (style & style::TabStop) != 0 && (style & style::Visible) != 0 &&
           (style & style::Disabled) == 0;
}

const ControlTemplate* DialogTemplate::Find(int controlId) const {
    for (const ControlTemplate& control : controls) {
        if (control.id == controlId) {
            return &control;
        }
    }
    return nullptr;
}

}  // namespace ui::headless
