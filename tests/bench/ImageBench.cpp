// The image's look-ups and plugging: FindImageByte walks from the first
// record every time, so its cost grows with how far into the stream the
// address lies; PlugImage makes one look-up per plugged byte.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "card/Pda.h"
#include "image/FindImageByte.h"
#include "image/FirmwareImage.h"
#include "image/PlugTable.h"
#include "image/Plugging.h"
#include "support/ImageFacts.h"

namespace {

using image_test::kRuns;

// The bytes one plugging writes: the file name's, and every entry's length
// (the default card has each record at the length its entry asks for).
constexpr std::int64_t PluggedBytes() {
    std::int64_t bytes = 0;
    for (const image::PlugEntry& entry : image::kPlugEntries) {
        bytes += entry.code == image::kFileNamePlug
                     ? static_cast<std::int64_t>(image::kFileNameBytes)
                     : entry.length;
    }
    return bytes;
}
constexpr std::int64_t kPluggedBytes = PluggedBytes();

// A copy of the embedded image, so that plugging leaves the program's alone.
std::vector<std::uint8_t> ImageCopy() {
    const std::span<std::uint8_t> stream = image::EmbeddedFirmwareImage().Stream();
    return {stream.begin(), stream.end()};
}

void BM_FindImageByte(benchmark::State& state, std::uint32_t address, bool covered) {
    std::vector<std::uint8_t> stream = ImageCopy();
    if ((image::FindImageByte(stream, address) != nullptr) != covered) {
        state.SkipWithError("the address is not where the image facts put it");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(image::FindImageByte(stream, address));
    }
}

BENCHMARK_CAPTURE(BM_FindImageByte, first_record, kRuns[0].first, true);
BENCHMARK_CAPTURE(BM_FindImageByte, run_3, kRuns[2].first, true);
BENCHMARK_CAPTURE(BM_FindImageByte, last_byte, kRuns[7].end - 1, true);
// Between runs 5 and 6: every record is walked and none answers.
BENCHMARK_CAPTURE(BM_FindImageByte, miss, kRuns[4].end, false);

void BM_PlugImage(benchmark::State& state) {
    std::vector<std::uint8_t> stream = ImageCopy();
    const image::FirmwareImage copy{std::span<std::uint8_t>(stream)};
    image::PdaStore pda{};
    card::BuildDefaultPda(pda.bytes, 1);
    for (auto _ : state) {
        image::PlugImage(copy, pda, image::kPlugTable);
        benchmark::ClobberMemory();
    }
    // Each plugged byte is one look-up.
    state.SetItemsProcessed(state.iterations() * kPluggedBytes);
}

BENCHMARK(BM_PlugImage)->Unit(benchmark::kMicrosecond);

}  // namespace
