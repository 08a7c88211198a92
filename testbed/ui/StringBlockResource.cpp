#include "testbed/ui/StringBlockResource.h"

namespace ui::headless {

namespace {
constexpr std::uint32_t kStringsPerBlock = 16;
// String ids are WORDs: 4096 blocks hold them all.
constexpr std::uint16_t kLastBlock = 4096;
}  // namespace

std::optional<ResourceError> ReadStringBlockResource(
    std::span<const std::uint8_t> data, std::size_t fileOffset, std::uint16_t block,
    std::map<std::uint32_t, std::string>& strings) {
    ResourceCursor cursor(data, fileOffset, "string block " + std::to_string(block));
    if (block == 0 || block > kLastBlock) {
        cursor.Fail("string blocks are numbered from 1 to " + std::to_string(kLastBlock));
        return cursor.error();
    }
    const std::uint32_t firstId = (block - 1u) * kStringsPerBlock;
    std::map<std::uint32_t, std::string> found;
    for (std::uint32_t index = 0; index < kStringsPerBlock && cursor.ok(); ++index) {
        const std::uint16_t length = cursor.Word("string length");
        std::string text = cursor.Units(length, "string");
        if (length != 0 && cursor.ok()) {
            found[firstId + index] = std::move(text);
        }
    }
    if (!cursor.ok()) {
        return cursor.error();
    }
    strings.merge(found);
    return std::nullopt;
}

}  // namespace ui::headless
