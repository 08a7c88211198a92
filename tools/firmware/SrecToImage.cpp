// srec-to-image INPUT OUTPUT: converts the firmware's S-record file into the
// generated source that defines g_firmwareImage and, apart from it, the
// stream's digest. On a bad file it names the file's line and what was
// expected and found, writes nothing and fails, so the build stops there. A file that reads well
// but is not the image the program is made for (FirmwareFacts.h) fails too, with each fact that
// does not hold.
//
// srec-to-image --check-facts INPUT: the same checks without the output, for
// the configure step, before anything is built from the file.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "FactsCheck.h"
#include "SrecImage.h"
#include "image/ImageDigest.h"

namespace {

constexpr std::size_t kBytesPerLine = 16;

bool ReadFile(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void WriteSource(std::ostream& out, const std::string& inputName, const srec::Image& image) {
    out << "// Generated at build time from " << inputName
        << " by tools/firmware/srec-to-image; change the S-record file, not this.\n"
        << "#include \"image/FirmwareImage.h\"\n\n"
        << "namespace image {\n\n"
        << "std::uint8_t g_firmwareImage[" << image.stream.size() << "] = {\n";
    char hex[8];
    for (std::size_t i = 0; i < image.stream.size(); ++i) {
        (void)std::snprintf(hex, sizeof hex, "0x%02X,", image.stream[i]);
        out << (i % kBytesPerLine == 0 ? "    " : " ") << hex;
        if (i % kBytesPerLine == kBytesPerLine - 1 || i + 1 == image.stream.size()) {
            out << '\n';
        }
    }
    char digest[9];
    (void)std::snprintf(digest, sizeof digest, "%08X", image::StreamDigest(image.stream));
    out << "};\n"
        << "const std::size_t g_firmwareImageSize = sizeof g_firmwareImage;\n"
        << "const std::uint32_t g_firmwareImageDigest = 0x" << digest << "u;\n\n"
        << "}  // namespace image\n";
}

void PrintSummary(const std::string& inputName, const srec::Image& image) {
    const auto runs = srec::RunsOf(image.records);
    std::printf(
        "Firmware image %s: %zu records, %zu data bytes, %zu bytes with the end marker, "
        "%zu runs\n",
        inputName.c_str(), image.records.size(), image.dataBytes, image.stream.size(), runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::printf("  run %zu: 0x%06X-0x%06X, %zu records, %zu bytes\n", i + 1, runs[i].first,
                    static_cast<unsigned>(runs[i].end - 1), runs[i].records, runs[i].bytes);
    }
}

// Reads and checks the file; false after printing what is wrong with it.
bool ReadChecked(const std::string& input, srec::Image& image) {
    std::string text;
    if (!ReadFile(input.c_str(), text)) {
        std::fprintf(stderr, "%s: error: cannot read the file\n", input.c_str());
        return false;
    }
    srec::Error error;
    if (!srec::ReadImage(text, image, error)) {
        std::fprintf(stderr, "%s:%d: error: %s\n", input.c_str(), error.line,
                     error.message.c_str());
        return false;
    }
    const std::vector<std::string> findings = srec::CheckFacts(image);
    for (const std::string& finding : findings) {
        std::fprintf(stderr, "%s: error: %s\n", input.c_str(), finding.c_str());
    }
    return findings.empty();
}

bool WriteOutput(const std::string& input, const std::string& output, const srec::Image& image) {
    // Written beside the output and renamed, so that a failed run leaves no
    // half-written source behind for the next build to take as current.
    const std::string temporary = output + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        WriteSource(out, BaseName(input), image);
        out.flush();
        if (!out) {
            std::fprintf(stderr, "%s: error: cannot write the file\n", temporary.c_str());
            (void)std::remove(temporary.c_str());  // the failure is reported already
            return false;
        }
    }
    if (std::rename(temporary.c_str(), output.c_str()) != 0) {
        std::fprintf(stderr, "%s: error: cannot replace the file\n", output.c_str());
        (void)std::remove(temporary.c_str());  // the failure is reported already
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool checkOnly = argc == 3 && std::string(argv[1]) == "--check-facts";
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: srec-to-image INPUT.srec OUTPUT.cpp\n"
                     "       srec-to-image --check-facts INPUT.srec\n");
        return 2;
    }
    const std::string input = argv[checkOnly ? 2 : 1];
    srec::Image image;
    if (!ReadChecked(input, image)) {
        return 1;
    }
    if (checkOnly) {
        return 0;
    }
    if (!WriteOutput(input, argv[2], image)) {
        return 1;
    }
    PrintSummary(BaseName(input), image);
    return 0;
}
