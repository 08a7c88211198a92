// Planted findings: each line that a tool must report carries its check's
// name after "planted:"; nothing else in the file may be reported.
#include <string>
#include <utility>

namespace planted {

std::string MovedFrom(std::string text) {
    std::string taken = std::move(text);
    return taken + text;  // planted: bugprone-use-after-move
}

int NullRead(bool given) {
    int* value = nullptr;
    if (given) {
        return 0;
    }
    return *value;  // planted: clang-analyzer-core.NullDereference nullPointer
}

}  // namespace planted
