// Synthetic images for measuring how plugging grows with the records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/FindImageByte.h"
#include "image/FirmwareImage.h"
#include "image/PlugTable.h"
#include "support/ImageFacts.h"

namespace bench {

// An image with `factor` times the embedded image's records: its eight runs
// in stream order, each with `factor` times its records, all of 16 data
// bytes. Runs 1 to 7 are moved apart (to 0x10000000 * run number above
// their own addresses), so that the longer runs never overlap; run 8 stays
// where it is and still holds every plug range.
inline std::vector<std::uint8_t> SyntheticImage(std::size_t factor) {
    using image_test::kRuns;
    std::vector<std::uint8_t> stream;
    for (std::size_t run = 0; run < std::size(kRuns); ++run) {
        std::uint32_t address = kRuns[run].first;
        if (run + 1 < std::size(kRuns)) {
            address += static_cast<std::uint32_t>(0x10000000u * (run + 1));
        }
        for (std::size_t i = 0; i < factor * kRuns[run].records; ++i, address += 16) {
            const std::size_t start = stream.size();
            stream.push_back(16 + 5);
            for (int shift = 24; shift >= 0; shift -= 8) {
                stream.push_back(static_cast<std::uint8_t>(address >> shift));
            }
            stream.insert(stream.end(), 16, static_cast<std::uint8_t>(i));
            unsigned sum = 0;
            for (std::size_t at = start; at < stream.size(); ++at) {
                sum += stream[at];
            }
            stream.push_back(static_cast<std::uint8_t>(~sum));
        }
    }
    stream.push_back(0);
    return stream;
}

inline std::size_t SyntheticRecords(std::size_t factor) {
    std::size_t records = 0;
    for (const image_test::RunFact& run : image_test::kRuns) {
        records += factor * run.records;
    }
    return records;
}

// Whether plugging wrote the file name where the plug table puts it.
inline bool HoldsTheFileName(const image::FirmwareImage& image) {
    for (std::uint32_t i = 0; i < image::kFileNameBytes; ++i) {
        const std::uint8_t* byte =
            image::FindImageByte(image.Stream(), image::kPlugEntries[0].plugAddress + i);
        if (byte == nullptr || *byte != static_cast<std::uint8_t>(image::kFirmwareFileName[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace bench
