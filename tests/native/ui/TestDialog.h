// A small dialog of the tests' own on the headless window system: one edit
// exchanged with a field, and one push button with a handler.
#pragma once

#include <array>
#include <string>

#include "testbed/ui/HeadlessToolkit.h"
#include "ui/Dialog.h"

namespace ui_test {

inline constexpr int kTemplate = 200;
inline constexpr int kEdit = 300;
inline constexpr int kAct = 301;

inline ui::headless::Resources TestResources() {
    using ui::headless::ControlTemplate;
    using ui::headless::style::TabStop;
    using ui::headless::style::Visible;
    constexpr std::uint32_t kChild = 0x40000000;
    ui::headless::DialogTemplate dialog;
    dialog.id = kTemplate;
    dialog.cx = 100;
    dialog.cy = 60;
    dialog.style = 0x80C80080;  // popup, caption, system menu, modal frame
    ControlTemplate edit;
    edit.id = kEdit;
    edit.className = "EDIT";
    edit.style = kChild | Visible | TabStop;
    edit.text = "from the template";
    ControlTemplate act;
    act.id = kAct;
    act.className = "BUTTON";
    act.style = kChild | Visible | TabStop;
    act.text = "&Act";
    dialog.controls = {edit, act};
    ui::headless::Resources resources;
    resources.dialogs[kTemplate] = dialog;
    return resources;
}

class TestDialog : public ui::Dialog {
public:
    explicit TestDialog(ui::Toolkit& toolkit, ui::Dialog* parent = nullptr)
        : ui::Dialog(toolkit, kTemplate, parent) {}

    text::FixedText<15> m_strField{"field"};
    int acted = 0;

protected:
    void DoDataExchange(ui::DataExchange& dx) override { ui::DDX_Text(dx, kEdit, m_strField); }
    ui::HandlerResult OnMessage(const ui::Message& message) override {
        using Entry = ui::MessageMapEntry<TestDialog>;
        static constexpr std::array kMap = {
            Entry{ui::wm::Command, kAct, ui::bn::Clicked,
                  [](TestDialog& d, const ui::Message&) -> ui::HandlerResult {
                      ++d.acted;
                      return 0;
                  }},
        };
        return ui::DispatchMessageMap<TestDialog>(*this, kMap, message);
    }
};

}  // namespace ui_test
