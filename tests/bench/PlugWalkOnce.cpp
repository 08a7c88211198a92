// Plugging the embedded image with the default card's production data, for
// counting: once by the program's PlugImage, once by the minimal C walk
// (MinimalPlugWalk.c), each into its own copy. Exits 0 when both leave the
// same bytes, so that the counts compare the same plugging.
#include <cstdio>
#include <cstring>
#include <vector>

#include "MinimalPlugWalk.h"
#include "image/FindPdaRecord.h"
#include "image/FirmwareImage.h"
#include "image/PlugTable.h"
#include "image/Plugging.h"
#include "testbed/card/Pda.h"
#include "testbed/card/Settings.h"

int main() {
    image::PdaStore pda{};
    card::BuildDefaultPda(pda.bytes, card::Settings{}.pdaSeed);

    // The plugs PlugImage makes of the table: the file name, and each
    // production record the store has at the asked length.
    std::vector<minimal_plug> plugs;
    for (const image::PlugEntry& entry : image::kPlugEntries) {
        if (entry.code == image::kFileNamePlug) {
            plugs.push_back({entry.plugAddress, image::kFileNameBytes,
                             reinterpret_cast<const std::uint8_t*>(image::kFirmwareFileName)});
            continue;
        }
        const auto length = static_cast<std::uint16_t>(entry.length);
        if (const std::uint8_t* found =
                image::FindPdaRecord(pda, static_cast<image::PDR>(entry.code), length)) {
            plugs.push_back({entry.plugAddress, length, found});
        }
    }

    const std::span<std::uint8_t> embedded = image::EmbeddedFirmwareImage().Stream();
    std::vector<std::uint8_t> walked(embedded.begin(), embedded.end());
    std::vector<std::uint8_t> plugged(embedded.begin(), embedded.end());
    minimal_plug_walk(walked.data(), walked.size(), plugs.data(), plugs.size());
    image::PlugImage(image::FirmwareImage(plugged), pda, image::kPlugTable);

    std::size_t bytes = 0;
    for (const minimal_plug& plug : plugs) {
        bytes += plug.count;
    }
    const bool same = walked == plugged;
    std::printf(
        "plug-walk-once: %zu plugs, %zu bytes; %s\n", plugs.size(), bytes,
        same ? "the C walk and PlugImage leave the same image" : "the C walk and PlugImage differ");
    return same && walked != std::vector<std::uint8_t>(embedded.begin(), embedded.end()) ? 0 : 1;
}
