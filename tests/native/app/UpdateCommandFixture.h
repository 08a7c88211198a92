// The whole program with presses of "&Update": marks taken in the main
// dialog just before each press, so that a test sees what one press sent
// to the card, showed and did to the progress bar; and the process-wide
// firmware image put back after each test, since plugging changes it in
// place.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/ByteOrder.h"
#include "driver/DriverContract.h"
#include "image/FirmwareImage.h"
#include "res/resource.h"
#include "support/ProgramFixture.h"

namespace app_test {

// The caption of every box: the program file's name without its extension.
inline constexpr char kAppTitle[] = "StaFwUpd";

// Message-box styles as shown: the library adds the exclamation icon to a
// plain OK box.
inline constexpr std::uint32_t kShownOk = ui::mb::Ok | ui::mb::IconExclamation;
inline constexpr std::uint32_t kShownYesNoQuestion = ui::mb::YesNo | ui::mb::IconQuestion;
inline constexpr std::uint32_t kShownError = ui::mb::IconError;

struct ExpectedBox {
    std::string text;
    std::uint32_t style;
};

// What the main dialog shows, read from inside its run.
struct MainState {
    std::map<int, std::string> texts;
    int position = -1;
    bool enabled = false;
};

class UpdateCommandFixture : public support::ProgramFixture {
protected:
    struct Mark {
        std::size_t calls;  // calls to the simulated Windows
        std::size_t boxes;
        std::size_t progress;
    };

    UpdateCommandFixture()
        : m_savedImage(image::g_firmwareImage,
                       image::g_firmwareImage + image::g_firmwareImageSize) {}
    ~UpdateCommandFixture() override {
        std::copy(m_savedImage.begin(), m_savedImage.end(), image::g_firmwareImage);
    }

    // The main dialog's script with a mark, then a press of "&Update".
    ui::headless::DialogScriptBuilder& Press(ui::headless::DialogScriptBuilder& main) {
        return main
            .Call([this](ui::headless::HeadlessToolkit&, ui::WindowHandle) {
                marks.push_back({windows.calls().size(), ui.boxes().size(), ui.progress().size()});
            })
            .Click(IDC_UPDATE);
    }
    // The script of a run over the scenario's card that a gate may stop: one
    // press of "&Update", then "&Close"; a Warning dialog it reaches is
    // cancelled.
    void PressOnceThenClose(std::string_view scenario) {
        Scenario(scenario);
        auto main = ui.NextDialog(IDD_UPDATE_DIALOG);
        Press(main).Click(IDC_CLOSE);
        ui.NextDialog(IDD_WARNING).Click(ui::kIdCancel);
    }
    // A step of the main dialog's script that reads what it shows.
    ui::headless::Action::Step ReadState(MainState& state) const {
        return [&state](const ui::headless::HeadlessToolkit& t, ui::WindowHandle main) {
            state.texts.clear();
            for (int id : {IDC_CURRENT_FIRMWARE, IDC_UPDATE_FIRMWARE, IDC_ADAPTER_NAME}) {
                state.texts[id] = t.ControlText(main, id);
            }
            state.position = t.Progress(main, IDC_PROGRESS).position;
            state.enabled = t.IsEnabled(main);
        };
    }

    // Since mark `n`, up to the next mark or the end: the OID of every
    // request the program handed to the driver, whether or not it got there.
    std::vector<std::uint32_t> OidsOfPress(std::size_t n) const {
        std::vector<std::uint32_t> oids;
        const auto& calls = windows.calls();
        const std::size_t end = n + 1 < marks.size() ? marks[n + 1].calls : calls.size();
        for (std::size_t i = marks.at(n).calls; i < end; ++i) {
            if (calls[i].api != sim::Api::DeviceIoControl) {
                continue;
            }
            const std::vector<std::uint8_t>& in = calls[i].input;
            oids.push_back(in.size() < 4 ? 0 : byteorder::Load32Le(in.data()));
        }
        return oids;
    }
    std::vector<ui::headless::BoxRecord> BoxesOfPress(std::size_t n) const {
        const std::size_t end = n + 1 < marks.size() ? marks[n + 1].boxes : ui.boxes().size();
        return {ui.boxes().begin() + static_cast<std::ptrdiff_t>(marks.at(n).boxes),
                ui.boxes().begin() + static_cast<std::ptrdiff_t>(end)};
    }
    // The positions the press set, in order.
    std::vector<int> PositionsOfPress(std::size_t n) const {
        std::vector<int> positions;
        const std::size_t end = n + 1 < marks.size() ? marks[n + 1].progress : ui.progress().size();
        for (std::size_t i = marks.at(n).progress; i < end; ++i) {
            if (ui.progress()[i].message == ui::pbm::SetPos) {
                positions.push_back(static_cast<int>(ui.progress()[i].wParam));
            }
        }
        return positions;
    }

    // Every box the press showed: text and style as shown, the program's
    // caption, over the main dialog.
    void ExpectBoxesOfPress(std::size_t n, const std::vector<ExpectedBox>& expected) const {
        const auto boxes = BoxesOfPress(n);
        ASSERT_EQ(boxes.size(), expected.size()) << "boxes of press " << n + 1;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            SCOPED_TRACE("box " + std::to_string(i + 1) + " of press " + std::to_string(n + 1));
            EXPECT_EQ(boxes[i].text, expected[i].text);
            EXPECT_EQ(boxes[i].style, expected[i].style);
            EXPECT_EQ(boxes[i].caption, kAppTitle);
            EXPECT_EQ(boxes[i].ownerTemplate, IDD_UPDATE_DIALOG);
        }
    }

    std::vector<Mark> marks;

private:
    std::vector<std::uint8_t> m_savedImage;
};

}  // namespace app_test
