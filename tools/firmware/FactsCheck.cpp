#include "FactsCheck.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <utility>

#include "FirmwareFacts.h"
#include "download/ChunkWalk.h"
#include "image/PlugTable.h"

namespace srec {
namespace {

struct Chunk {
    std::uint32_t start;
    std::uint32_t words;
};

std::string Shown(const facts::RunFact& run) {
    return Printf("0x%06X-0x%06X (%zu records, %zu bytes)", run.first, run.end - 1, run.records,
                  run.bytes);
}

std::string Shown(const Run& run) {
    return Printf("0x%06X-0x%06X (%zu records, %zu bytes)", run.first,
                  static_cast<unsigned>(run.end - 1), run.records, run.bytes);
}

std::string Shown(const facts::ChunkFact& chunk) {
    return Printf("0x%06X, %u words", chunk.start, chunk.words);
}

std::string Shown(const Chunk& chunk) {
    return Printf("0x%06X, %u words", chunk.start, chunk.words);
}

// As the download gathers them: contiguous records until the threshold is
// reached, the record that reaches it included; a gap closes a chunk too.
std::vector<Chunk> ChunksOf(const std::vector<DataRecord>& records) {
    std::vector<Chunk> chunks;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const bool gap = i > 0 && EndOf(records[i - 1]) != std::uint64_t{records[i].address};
        if (i == 0 || gap || 2 * chunks.back().words >= download::kChunkThreshold) {
            chunks.push_back(Chunk{records[i].address, 0});
        }
        chunks.back().words += records[i].length / 2;
    }
    return chunks;
}

void CheckCount(const char* what, std::size_t expected, std::size_t found,
                std::vector<std::string>& findings) {
    if (expected != found) {
        findings.push_back(Printf("expected %zu %s, found %zu", expected, what, found));
    }
}

void CheckLengths(const Image& image, std::vector<std::string>& findings) {
    std::map<std::uint32_t, std::size_t> found;  // data bytes -> records
    for (const DataRecord& r : image.records) {
        ++found[r.length];
    }
    for (const facts::LengthFact& fact : facts::kLengths) {
        const auto at = found.find(fact.dataBytes);
        const std::size_t records = at == found.end() ? 0 : at->second;
        if (records != fact.records) {
            findings.push_back(Printf("records of %u data bytes: expected %zu, found %zu",
                                      fact.dataBytes, fact.records, records));
        }
        if (at != found.end()) {
            found.erase(at);
        }
    }
    for (const auto& [dataBytes, records] : found) {
        findings.push_back(
            Printf("records of %u data bytes: expected none, found %zu", dataBytes, records));
    }
}

void CheckRuns(const Image& image, std::vector<std::string>& findings) {
    const std::vector<Run> runs = RunsOf(image.records);
    CheckCount("runs", std::size(facts::kRuns), runs.size(), findings);
    for (std::size_t i = 0; i < std::max(std::size(facts::kRuns), runs.size()); ++i) {
        const bool expected = i < std::size(facts::kRuns);
        const bool found = i < runs.size();
        if (expected && found && runs[i].first == facts::kRuns[i].first &&
            runs[i].end == facts::kRuns[i].end && runs[i].records == facts::kRuns[i].records &&
            runs[i].bytes == facts::kRuns[i].bytes) {
            continue;
        }
        findings.push_back(Printf("run %zu: expected ", i + 1) +
                           (expected ? Shown(facts::kRuns[i]) : "none") + ", found " +
                           (found ? Shown(runs[i]) : "none"));
    }
}

void CheckChunks(const Image& image, std::vector<std::string>& findings) {
    const std::vector<Chunk> chunks = ChunksOf(image.records);
    CheckCount("download chunks", std::size(facts::kChunks), chunks.size(), findings);
    for (std::size_t i = 0; i < std::max(std::size(facts::kChunks), chunks.size()); ++i) {
        const bool expected = i < std::size(facts::kChunks);
        const bool found = i < chunks.size();
        if (expected && found && chunks[i].start == facts::kChunks[i].start &&
            chunks[i].words == facts::kChunks[i].words) {
            continue;
        }
        findings.push_back(Printf("chunk %zu: expected ", i + 1) +
                           (expected ? Shown(facts::kChunks[i]) : "none") + ", found " +
                           (found ? Shown(chunks[i]) : "none"));
    }
}

// Plugging finds each byte on its own and skips the rest of an entry at the
// first byte no record holds, so every byte of every entry must be there.
void CheckPlugRanges(const Image& image, std::vector<std::string>& findings) {
    std::vector<std::pair<std::uint32_t, std::uint64_t>> covered;  // first, end
    covered.reserve(image.records.size());
    for (const DataRecord& r : image.records) {
        covered.emplace_back(r.address, EndOf(r));
    }
    std::sort(covered.begin(), covered.end());
    const auto isCovered = [&covered](std::uint32_t address) {
        auto after =
            std::upper_bound(covered.begin(), covered.end(), address,
                             [](std::uint32_t a, const auto& range) { return a < range.first; });
        return after != covered.begin() && std::prev(after)->second > address;
    };
    for (std::size_t i = 0; i < std::size(image::kPlugEntries); ++i) {
        const image::PlugEntry& entry = image::kPlugEntries[i];
        for (std::uint32_t offset = 0; offset < entry.length; ++offset) {
            const std::uint32_t address = entry.plugAddress + offset;
            if (!isCovered(address)) {
                findings.push_back(Printf(
                    "plug entry %zu: expected 0x%06X-0x%06X in records, "
                    "found 0x%06X in none",
                    i + 1, entry.plugAddress, entry.plugAddress + entry.length - 1, address));
                break;
            }
        }
    }
}

}  // namespace

std::vector<std::string> CheckFacts(const Image& image) {
    std::vector<std::string> findings;
    CheckCount("records", facts::kRecords, image.records.size(), findings);
    CheckCount("data bytes", facts::kDataBytes, image.dataBytes, findings);
    CheckLengths(image, findings);
    CheckRuns(image, findings);
    CheckChunks(image, findings);
    CheckPlugRanges(image, findings);
    return findings;
}

}  // namespace srec
