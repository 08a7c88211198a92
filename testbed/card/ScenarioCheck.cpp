// scenario-check: judges scenario files with the card model's own parser,
// before anything is set up, in the words the driver would use.
//
//   scenario-check FILE...   one line "FILE: line N: what is wrong" for each
//                            file with a mistake; exits 1 when any had one
//   scenario-check --keys    every key and what its value takes
//
// A program of the build machine, which scripts/virtual-card runs.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "testbed/card/Settings.h"

namespace {

int ListKeys() {
    for (std::size_t i = 0; i < card::ScenarioKeyCount(); ++i) {
        card::ScenarioMistake::Text value;
        card::DescribeScenarioValue(i, value);
        std::printf("%s = %s\n", card::ScenarioKeyName(i), value.c_str());
    }
    return 0;
}

// False when the file has a mistake or cannot be read; says which.
bool Check(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::printf("%s: cannot be read\n", path);
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // A fresh card's settings, as the driver starts with.
    const auto settings = std::make_unique<card::Settings>();
    card::ScenarioMistake mistake;
    if (settings->ApplyScenario(text.data(), text.size(), mistake) == 0) {
        return true;
    }
    std::printf("%s: %s\n", path, mistake.text.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--keys") {
        return ListKeys();
    }
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: scenario-check FILE... | --keys\n");
        return 2;
    }
    bool whole = true;
    for (int i = 1; i < argc; ++i) {
        whole = Check(argv[i]) && whole;
    }
    return whole ? 0 : 1;
}
