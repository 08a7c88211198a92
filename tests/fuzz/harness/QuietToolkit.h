// A window system with no windows, for the fuzz targets: boxes are counted
// and answered with OK, dialogs cannot be created, every control text set is
// read through once so that the sanitizers see a text that does not end.
#pragma once

#include <cstddef>

#include "testbed/ui/NullToolkit.h"

namespace fuzz {

class QuietToolkit final : public ui::headless::NullToolkit {
public:
    std::size_t boxes() const { return m_boxes; }
    // Characters of every text shown, so that reading them is not optimised away.
    std::size_t textBytes() const { return m_textBytes; }

    void SetDlgItemTextA(ui::WindowHandle, int, const char* text) override;
    int MessageBoxA(ui::WindowHandle, const char* text, const char* caption,
                    std::uint32_t style) override;

private:
    std::size_t m_boxes = 0;
    std::size_t m_textBytes = 0;
};

}  // namespace fuzz
