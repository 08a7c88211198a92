// DownloadFirmware against the card model, from inside the main dialog on
// the headless window system over the simulated Windows, as the download
// tests run it; each iteration is one whole download of the image.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/UpdateDialog.h"
#include "res/resource.h"
#include "support/ProductResources.h"
#include "testbed/card/CardModel.h"
#include "testbed/ui/HeadlessToolkit.h"
#include "testbed/windows/SimulatedWindows.h"

namespace {

constexpr std::int64_t kImageDataBytes = 53332;

void BM_DownloadFirmware(benchmark::State& state) {
    const auto card = std::make_unique<card::CardModel>();
    const auto windows = std::make_unique<sim::SimulatedWindows>(*card);
    const auto toolkit =
        std::make_unique<ui::headless::HeadlessToolkit>(support::ProductResources());
    const auto dialog = std::make_unique<UpdateDialog>(*toolkit, *windows);

    toolkit->NextDialog(IDD_UPDATE_DIALOG)
        .Call([&](ui::headless::HeadlessToolkit&, ui::WindowHandle) {
            for (auto _ : state) {
                if (dialog->DownloadFirmware() != 0) {
                    state.SkipWithError("the download failed");
                    break;
                }
                // The simulated Windows keeps every call; drop them between
                // downloads so that memory stays flat.
                state.PauseTiming();
                windows->ClearTrace();
                state.ResumeTiming();
            }
        })
        .Click(IDC_CLOSE);
    (void)dialog->DoModal();
    if (card->downloadsEnded() != static_cast<std::uint32_t>(state.iterations())) {
        state.SkipWithError("the card did not end every download");
    }
    state.SetBytesProcessed(state.iterations() * kImageDataBytes);
}

BENCHMARK(BM_DownloadFirmware)->Unit(benchmark::kMicrosecond);

}  // namespace
