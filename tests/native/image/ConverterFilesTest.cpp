// The converter as the build runs it: a bad file fails the build with its
// line and what was expected and found, and leaves no output behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "RunCommand.h"

namespace {

using image_test::Quoted;
using image_test::RunCommand;

struct BadFile {
    const char* file;
    const char* located;  // line: message
};

const BadFile kBadFiles[] = {
    {"bad-checksum.srec", "4: error: expected checksum 0xFB, found 0xFA"},
    {"bad-hex.srec", "3: error: expected a hex digit in column 21, found 'G'"},
    {"count-mismatch.srec", "3: error: expected 42 hex digits after the count 0x15, found 40"},
    {"record-type.srec", "3: error: expected record type S0, S3, S5 or S7, found S1"},
    {"odd-address.srec", "3: error: expected an even address, found 0x003F1811"},
    {"odd-length.srec", "3: error: expected an even number of data bytes, found 15"},
    {"count-below-5.srec", "3: error: expected a count of at least 5 in an S3 record, found 4"},
    {"overlap.srec",
     "5: error: expected no address covered twice, found 0x003F1818-0x003F181F, which overlaps "
     "0x003F1810-0x003F181F of line 3"},
    {"no-data.srec", "3: error: expected at least one S3 data record, found none"},
    {"no-termination.srec",
     "4: error: expected the S7 termination record after this line, found the end of the file"},
    {"after-termination.srec",
     "4: error: expected the end of the file after the S7 termination record of line 3, found "
     "another record"},
};

TEST(Converter, RejectsEachBadFileWithItsLine) {
    const std::string output = testing::TempDir() + "/converter-bad-output.cpp";
    for (const BadFile& bad : kBadFiles) {
        std::remove(output.c_str());
        const std::string input = std::string(BAD_FILES_DIR) + "/" + bad.file;
        const auto result =
            RunCommand(Quoted(SREC_TO_IMAGE) + " " + Quoted(input) + " " + Quoted(output));
        EXPECT_EQ(result.status, 1) << bad.file;
        EXPECT_EQ(result.output, input + ":" + bad.located + "\n") << bad.file;
        EXPECT_FALSE(std::ifstream(output).good()) << bad.file;
    }
}

TEST(Converter, PrintsTheRecordsDataBytesAndRuns) {
    const std::string output = testing::TempDir() + "/converter-good-output.cpp";
    const auto result =
        RunCommand(Quoted(SREC_TO_IMAGE) + " " + Quoted(FIRMWARE_FILE) + " " + Quoted(output));
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find(": 3338 records, 53332 data bytes, 73361 bytes with the end "
                                 "marker, 8 runs\n"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("  run 8: 0x3FBF42-0x3FDD45, 481 records, 7684 bytes\n"),
              std::string::npos)
        << result.output;
    std::remove(output.c_str());
}

}  // namespace
