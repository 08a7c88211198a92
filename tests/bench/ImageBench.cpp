// The image's look-ups and plugging: FindImageByte walks from the first
// record every time, so its cost grows with how far into the stream the
// address lies; PlugImage walks the records once, into an address index,
// and looks each plugged byte up there, so its cost grows with the records
// alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "SyntheticImage.h"
#include "image/FindImageByte.h"
#include "image/FirmwareImage.h"
#include "image/PlugTable.h"
#include "image/Plugging.h"
#include "support/ImageFacts.h"
#include "testbed/card/Pda.h"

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

// Plugging over 1, 2, 4 and 8 times the records: the time per record stays
// the same, and the fit to O(N) leaves little over.
void BM_PlugImageGrowth(benchmark::State& state) {
    const auto factor = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> stream = bench::SyntheticImage(factor);
    const image::FirmwareImage synthetic{std::span<std::uint8_t>(stream)};
    image::PdaStore pda{};
    card::BuildDefaultPda(pda.bytes, 1);
    image::PlugImage(synthetic, pda, image::kPlugTable);
    if (!bench::HoldsTheFileName(synthetic)) {
        state.SkipWithError("the synthetic image did not take the file name");
        return;
    }
    for (auto _ : state) {
        image::PlugImage(synthetic, pda, image::kPlugTable);
        benchmark::ClobberMemory();
    }
    const auto records = static_cast<double>(bench::SyntheticRecords(factor));
    state.SetComplexityN(static_cast<benchmark::IterationCount>(records));
    state.counters["records"] = records;
    state.counters["per_record"] = benchmark::Counter(
        records, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PlugImageGrowth)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
