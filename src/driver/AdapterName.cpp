#include "driver/AdapterName.h"

namespace driver {
namespace {

constexpr std::size_t kReplyHead = 4;
constexpr std::size_t kUnit = 2;

}  // namespace

bool TakeAdapterName(const std::uint8_t* reply, std::size_t replySize, char* name,
                     std::size_t nameSize) {
    std::size_t pos = kReplyHead;
    // A unit exists only where both its bytes lie inside the reply.
    auto unitAt = [&](std::size_t at) { return at + 1 < replySize; };
    if (!unitAt(pos) || reply[pos] == 0) {
        return false;
    }
    while (unitAt(pos) && reply[pos] != 0) {
        pos += kUnit;
    }
    pos += kUnit;  // the first string's terminator
    std::size_t length = 0;
    while (unitAt(pos) && reply[pos] != 0 && length + 1 < nameSize) {
        name[length++] = static_cast<char>(reply[pos]);
        pos += kUnit;
    }
    if (nameSize > 0) {
        name[length] = '\0';
    }
    return true;
}

}  // namespace driver
