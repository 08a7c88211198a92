#include "harness/QuietToolkit.h"

#include <cstring>

#include "ui/UiValues.h"

namespace fuzz {

void QuietToolkit::SetDlgItemTextA(ui::WindowHandle, int, const char* text) {
    m_textBytes += std::strlen(text);
}

int QuietToolkit::MessageBoxA(ui::WindowHandle, const char* text, const char* caption,
                              std::uint32_t) {
    m_textBytes += std::strlen(text) + std::strlen(caption);
    ++m_boxes;
    return ui::kIdOk;
}

}  // namespace fuzz
