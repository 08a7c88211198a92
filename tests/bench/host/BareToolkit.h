// A window system that runs dialogs without keeping anything of what they
// show: no records and no allocation per call, for measurements and
// allocation counts. Each modal run is initialised, then the main dialog
// (the first run) has the test's step run inside it and every other dialog
// is answered with one button press; a dialog still open after that ends
// with IDCANCEL. Boxes answer IDOK, a Yes/No box IDYES.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "testbed/ui/NullToolkit.h"
#include "ui/Dialog.h"

namespace bench {

class BareToolkit final : public ui::headless::NullToolkit {
public:
    // Runs inside the main dialog once it is initialised; set before the run.
    using Step = std::function<void(ui::Dialog& main)>;
    void OnMainDialog(Step step) { m_mainStep = std::move(step); }
    // The button every other dialog is answered with (IDOK unless set).
    void AnswerOtherDialogs(int buttonId) { m_otherAnswer = buttonId; }

    // Boxes shown so far, and the last one's text (cut to the buffer).
    std::size_t boxes() const { return m_boxes; }
    const char* lastBoxText() const { return m_lastBox; }

    std::intptr_t RunModal(ui::Dialog& dialog, ui::WindowHandle owner) override;
    void EndDialog(ui::WindowHandle dialog, std::intptr_t result) override;
    ui::WindowHandle GetDlgItem(ui::WindowHandle dialog, int itemId) override;
    int MessageBoxA(ui::WindowHandle owner, const char* text, const char* caption,
                    std::uint32_t style) override;
    ui::WindowHandle ActiveModalWindow() override;

private:
    struct Run {
        ui::WindowHandle window;
        bool ended;
        std::intptr_t result;
    };
    static constexpr std::size_t kMaxDepth = 8;
    static constexpr ui::WindowHandle kWindowBase = 0x10000;
    static constexpr ui::WindowHandle kWindowStep = 0x100;
    static constexpr std::size_t kBoxTextSize = 256;

    Run* Find(ui::WindowHandle window);

    Step m_mainStep;
    int m_otherAnswer = ui::kIdOk;
    Run m_runs[kMaxDepth] = {};
    std::size_t m_depth = 0;
    std::size_t m_modalRuns = 0;
    std::size_t m_boxes = 0;
    char m_lastBox[kBoxTextSize] = {};
};

}  // namespace bench
