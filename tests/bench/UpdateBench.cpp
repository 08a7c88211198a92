// A whole update: the program started, the main dialog initialised from the
// card, "&Update" pressed, the Warning dialog continued, the production data
// read and plugged, the download and the apply, up to the success box and
// the process's end. Once on the headless window system and the simulated
// Windows, as the update command's tests run it, and once on the bare ones
// that keep no record, which leaves the program's own cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/UpdateApp.h"
#include "bench/host/BareToolkit.h"
#include "bench/host/BareWindows.h"
#include "image/FirmwareImage.h"
#include "res/resource.h"
#include "support/ProgramFixture.h"

namespace {

// Each iteration is a new run of the program, which starts from the image as
// built: the update checks it before plugging, and plugging changes it in
// place.
void RestoreImage() {
    static const std::vector<std::uint8_t> built(
        image::g_firmwareImage, image::g_firmwareImage + image::g_firmwareImageSize);
    std::copy(built.begin(), built.end(), image::g_firmwareImage);
}

void BM_WholeUpdate_Simulated(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        RestoreImage();
        auto program = std::make_unique<support::Program>();
        program->ui.NextDialog(IDD_UPDATE_DIALOG).Click(IDC_UPDATE);
        program->ui.NextDialog(IDD_WARNING).Click(ui::kIdOk);
        state.ResumeTiming();

        const int exitCode = program->RunProgram();

        state.PauseTiming();
        if (exitCode != 0 || program->card.downloadsEnded() != 1) {
            state.SkipWithError("the update did not succeed");
        }
        program.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_WholeUpdate_Simulated)->Unit(benchmark::kMicrosecond);

struct BareHost {
    card::CardModel card;
    bench::BareWindows windows{card};
    bench::BareToolkit toolkit;
};

void BM_WholeUpdate_Bare(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        RestoreImage();
        auto host = std::make_unique<BareHost>();
        host->toolkit.OnMainDialog([](ui::Dialog& main) {
            (void)main.Dispatch(
                ui::Message{ui::wm::Command, ui::MakeWParam(IDC_UPDATE, ui::bn::Clicked), 0});
        });
        state.ResumeTiming();

        int exitCode = -1;
        try {
            UpdateApp app(host->toolkit, host->windows);
            exitCode = app.Run();
        } catch (const bench::BareExit& exit) {
            exitCode = exit.code;
        }

        state.PauseTiming();
        if (exitCode != 0 || host->card.downloadsEnded() != 1) {
            state.SkipWithError("the update did not succeed");
        }
        host.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_WholeUpdate_Bare)->Unit(benchmark::kMicrosecond);

}  // namespace
