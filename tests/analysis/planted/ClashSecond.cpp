// See ClashFirst.cpp.
#include <string>
#include <utility>

namespace {

int Twice(int value) {
    return value + value;
}

}  // namespace

std::string SecondTwice(std::string text) {
    std::string taken = std::move(text);
    return taken + text + std::to_string(Twice(1));  // planted: bugprone-use-after-move
}
