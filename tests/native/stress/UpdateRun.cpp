#include "stress/UpdateRun.h"

#include "common/ByteOrder.h"
#include "driver/DriverContract.h"
#include "res/resource.h"

namespace stress {
namespace {

std::uint32_t OidOf(const sim::Call& call) {
    const std::vector<std::uint8_t>& in = call.input;
    if (in.size() < driver::kHeaderSize) {
        return 0;
    }
    return byteorder::Load32Le(in.data() + driver::kOidOffset);
}

}  // namespace

ObservedUpdate RunPresses(support::Program& program, int presses) {
    struct Mark {
        std::size_t calls;
        std::size_t boxes;
    };
    std::vector<Mark> marks;
    ObservedUpdate observed;
    observed.presses.resize(static_cast<std::size_t>(presses));

    auto main = program.ui.NextDialog(IDD_UPDATE_DIALOG);
    for (int p = 0; p < presses; ++p) {
        program.ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
        main.Call([&](ui::headless::HeadlessToolkit&, ui::WindowHandle) {
                marks.push_back({program.windows.calls().size(), program.ui.boxes().size()});
            })
            .Click(IDC_UPDATE)
            .Call([&, p](ui::headless::HeadlessToolkit& t, ui::WindowHandle window) {
                observed.presses[static_cast<std::size_t>(p)].position =
                    t.Progress(window, IDC_PROGRESS).position;
            });
    }
    main.Click(IDC_CLOSE);

    observed.exitCode = program.RunProgram();
    observed.endedInside = program.endedInside();

    // A press that ended the process leaves the presses after it unrun.
    observed.presses.resize(marks.size());
    const auto& calls = program.windows.calls();
    const auto& boxes = program.ui.boxes();
    for (std::size_t p = 0; p < marks.size(); ++p) {
        const bool last = p + 1 == marks.size();
        const std::size_t callsEnd = last ? calls.size() : marks[p + 1].calls;
        const std::size_t boxesEnd = last ? boxes.size() : marks[p + 1].boxes;
        ObservedPress& press = observed.presses[p];
        for (std::size_t i = marks[p].calls; i < callsEnd; ++i) {
            if (calls[i].api == sim::Api::DeviceIoControl) {
                press.oids.push_back(OidOf(calls[i]));
            }
        }
        press.boxes.assign(boxes.begin() + static_cast<std::ptrdiff_t>(marks[p].boxes),
                           boxes.begin() + static_cast<std::ptrdiff_t>(boxesEnd));
    }
    return observed;
}

}  // namespace stress
