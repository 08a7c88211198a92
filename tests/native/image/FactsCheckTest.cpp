// The converter refuses a well-formed file that is not the firmware's image,
// naming every fact that does not hold with what was expected and found; a
// copy of the stand-in, which has the firmware's structure, passes. The
// broken files are copies of the stand-in with one change each
// (tests/firmware/FirmwareVariant.cpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "support/ImageFacts.h"

namespace {

using image_test::Quoted;
using image_test::RunCommand;

struct VariantCase {
    const char* variant;
    std::size_t findings;            // lines of the refusal
    std::vector<const char*> named;  // among them
};

const VariantCase kVariants[] = {
    // Run 7 dropped: runs 6 and 8 join, and so do their chunks.
    {"missing-run",
     13,
     {"expected 3338 records, found 3331", "expected 53332 data bytes, found 53226",
      "records of 16 data bytes: expected 3327, found 3321",
      "records of 10 data bytes: expected 1, found 0", "expected 8 runs, found 6",
      "run 6: expected 0x3F3400-0x3FBF41 (2229 records, 35650 bytes), found 0x3F3400-0x3FDD45 "
      "(2710 records, 43334 bytes)",
      "run 7: expected 0x3EE000-0x3EE069 (7 records, 106 bytes), found none",
      "run 8: expected 0x3FBF42-0x3FDD45 (481 records, 7684 bytes), found none",
      "expected 18 download chunks, found 17",
      "chunk 15: expected 0x3FB400, 1441 words, found 0x3FB400, 2049 words",
      "chunk 16: expected 0x3EE000, 53 words, found 0x3FC402, 2052 words",
      "chunk 17: expected 0x3FBF42, 2052 words, found 0x3FD40A, 1182 words",
      "chunk 18: expected 0x3FCF4A, 1790 words, found none"}},
    // Run 7 256 bytes higher: nothing else changes.
    {"moved-run",
     2,
     {"run 7: expected 0x3EE000-0x3EE069 (7 records, 106 bytes), found 0x3EE100-0x3EE169 (7 "
      "records, 106 bytes)",
      "chunk 16: expected 0x3EE000, 53 words, found 0x3EE100, 53 words"}},
    // The record 0x3FBFA2-0x3FBFB1 dropped: the file name's first two bytes
    // lie in no record, and run 8 splits.
    {"plug-range-uncovered",
     11,
     {"expected 3338 records, found 3337", "expected 8 runs, found 9",
      "run 8: expected 0x3FBF42-0x3FDD45 (481 records, 7684 bytes), found 0x3FBF42-0x3FBFA1 (6 "
      "records, 96 bytes)",
      "run 9: expected none, found 0x3FBFB2-0x3FDD45 (474 records, 7572 bytes)",
      "expected 18 download chunks, found 19",
      "plug entry 1: expected 0x3FBFB0-0x3FBFBD in records, found 0x3FBFB0 in none"}},
    // Run 8's first 12-byte record swapped with a 16-byte one 200 records on:
    // the same records, lengths and runs, but chunk 17 reaches 4096 bytes
    // only at 4108.
    {"chunk-layout",
     2,
     {"chunk 17: expected 0x3FBF42, 2052 words, found 0x3FBF42, 2054 words",
      "chunk 18: expected 0x3FCF4A, 1790 words, found 0x3FCF4E, 1788 words"}},
};

std::string Variant(const char* name) {
    const std::string file = testing::TempDir() + "/facts-" + name + ".srec";
    const auto made = RunCommand(Quoted(FIRMWARE_VARIANT) + " " + name + " " +
                                 Quoted(STANDIN_FILE) + " " + Quoted(file));
    EXPECT_EQ(made.status, 0) << made.output;
    return file;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

TEST(FactsCheck, RefusesEachBrokenFactWithExpectedAndFound) {
    for (const VariantCase& c : kVariants) {
        const std::string input = Variant(c.variant);
        const std::string output = testing::TempDir() + "/facts-output.cpp";
        std::remove(output.c_str());
        for (const std::string& command :
             {Quoted(SREC_TO_IMAGE) + " --check-facts " + Quoted(input),
              Quoted(SREC_TO_IMAGE) + " " + Quoted(input) + " " + Quoted(output)}) {
            const auto result = RunCommand(command);
            EXPECT_EQ(result.status, 1) << command;
            const std::vector<std::string> lines = Lines(result.output);
            EXPECT_EQ(lines.size(), c.findings) << c.variant << ":\n" << result.output;
            for (const char* fact : c.named) {
                EXPECT_NE(result.output.find(input + ": error: " + fact + "\n"), std::string::npos)
                    << c.variant << ": " << fact << "\n"
                    << result.output;
            }
        }
        EXPECT_FALSE(std::ifstream(output).good()) << c.variant;
        std::remove(input.c_str());
    }
}

std::string Printf(const char* format, auto... args) {
    char text[160];
    (void)std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The first 100 records alone, one run of 1,600 bytes: every fact is named,
// each run, chunk and plug range with the value of this file's own table.
TEST(FactsCheck, NamesEveryFactOfAFileWithTheFirstHundredRecords) {
    const std::string input = Variant("fewer-records");
    std::vector<std::string> expected = {
        "expected 3338 records, found 100",
        "expected 53332 data bytes, found 1600",
        "records of 16 data bytes: expected 3327, found 100",
        "records of 14 data bytes: expected 3, found 0",
        "records of 12 data bytes: expected 3, found 0",
        "records of 10 data bytes: expected 1, found 0",
        "records of 6 data bytes: expected 1, found 0",
        "records of 2 data bytes: expected 3, found 0",
        "expected 8 runs, found 1",
        "run 1: expected 0x3F1800-0x3F2BD5 (318 records, 5078 bytes), found 0x3F1800-0x3F1E3F "
        "(100 records, 1600 bytes)",
    };
    for (std::size_t i = 1; i < std::size(image_test::kRuns); ++i) {
        const auto& run = image_test::kRuns[i];
        expected.push_back(
            Printf("run %zu: expected 0x%06X-0x%06X (%zu records, %zu bytes), "
                   "found none",
                   i + 1, run.first, run.end - 1, run.records, run.bytes));
    }
    expected.push_back("expected 18 download chunks, found 1");
    expected.push_back("chunk 1: expected 0x3F1800, 2048 words, found 0x3F1800, 800 words");
    for (std::size_t i = 1; i < std::size(image_test::kChunks); ++i) {
        const auto& chunk = image_test::kChunks[i];
        expected.push_back(Printf("chunk %zu: expected 0x%06X, %u words, found none", i + 1,
                                  chunk.start, chunk.words));
    }
    for (std::size_t i = 0; i < std::size(image_test::kPlugRanges); ++i) {
        const auto& range = image_test::kPlugRanges[i];
        expected.push_back(
            Printf("plug entry %zu: expected 0x%06X-0x%06X in records, found "
                   "0x%06X in none",
                   i + 1, range.address, range.address + range.length - 1, range.address));
    }
    std::string output;
    for (const std::string& line : expected) {
        output += input + ": error: " + line + "\n";
    }
    const auto result = RunCommand(Quoted(SREC_TO_IMAGE) + " --check-facts " + Quoted(input));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, output);
    std::remove(input.c_str());
}

TEST(FactsCheck, TakesAFileWithTheFactsOfTheFirmware) {
    const std::string input = Variant("facts");
    for (const std::string& file : {input, std::string(FIRMWARE_FILE)}) {
        const auto result = RunCommand(Quoted(SREC_TO_IMAGE) + " --check-facts " + Quoted(file));
        EXPECT_EQ(result.status, 0) << file << ":\n" << result.output;
        EXPECT_EQ(result.output, "") << file;
    }
    std::remove(input.c_str());
}

}  // namespace
