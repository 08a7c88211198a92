// One plugging of a synthetic image with BENCH_FACTOR (1, 2, 4 or 8) times
// the embedded image's records, for counting how plugging grows with the
// records. Exits 0 when the image took the file name.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "SyntheticImage.h"
#include "image/PdaStore.h"
#include "image/Plugging.h"
#include "testbed/card/Pda.h"

int main() {
    const char* factorText = std::getenv("BENCH_FACTOR");
    const long factor = factorText != nullptr ? std::strtol(factorText, nullptr, 10) : 1;
    if (factor < 1 || factor > 8) {
        std::fprintf(stderr, "plug-growth-once: BENCH_FACTOR must be 1 to 8\n");
        return 2;
    }
    std::vector<std::uint8_t> stream = bench::SyntheticImage(static_cast<std::size_t>(factor));
    const image::FirmwareImage synthetic{std::span<std::uint8_t>(stream)};
    image::PdaStore pda{};
    card::BuildDefaultPda(pda.bytes, 1);
    image::PlugImage(synthetic, pda, image::kPlugTable);
    const bool plugged = bench::HoldsTheFileName(synthetic);
    std::printf("plug-growth-once: %zu records, %s\n",
                bench::SyntheticRecords(static_cast<std::size_t>(factor)),
                plugged ? "plugged" : "the file name is missing");
    return plugged ? 0 : 1;
}
