#include "testbed/ui/IconGroupResource.h"

#include <string>

namespace ui::headless {

namespace {
constexpr std::uint16_t kTypeIcon = 1;  // 2 would be a cursor group
}

std::optional<ResourceError> ReadIconGroupResource(std::span<const std::uint8_t> data,
                                                   std::size_t fileOffset, std::uint16_t id,
                                                   IconGroup& group) {
    ResourceCursor cursor(data, fileOffset, "icon group " + std::to_string(id));
    group = IconGroup{};
    const std::uint16_t reserved = cursor.Word("idReserved");
    const std::uint16_t type = cursor.Word("idType");
    const std::uint16_t count = cursor.Word("idCount");
    if (cursor.ok() && (reserved != 0 || type != kTypeIcon)) {
        cursor.FailAt(0, "not an icon group: idReserved " + std::to_string(reserved) + ", idType " +
                             std::to_string(type) + " (0 and 1 expected)");
    }
    for (std::uint16_t i = 0; i < count && cursor.ok(); ++i) {
        cursor.SetContext("icon group " + std::to_string(id) + ", image " + std::to_string(i + 1));
        IconImage image;
        image.width = cursor.Byte("bWidth");
        image.height = cursor.Byte("bHeight");
        image.colorCount = cursor.Byte("bColorCount");
        cursor.Byte("bReserved");
        image.planes = cursor.Word("wPlanes");
        image.bitCount = cursor.Word("wBitCount");
        image.bytesInRes = cursor.Dword("dwBytesInRes");
        image.iconId = cursor.Word("nId");
        group.images.push_back(image);
    }
    if (!cursor.ok()) {
        group = IconGroup{};
        return cursor.error();
    }
    return std::nullopt;
}

}  // namespace ui::headless
