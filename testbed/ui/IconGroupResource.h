// One RT_GROUP_ICON resource: a GRPICONDIR (reserved 0, type 1 for icons,
// count) and a GRPICONDIRENTRY of 14 bytes for each image, which names the
// RT_ICON resource that holds the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "testbed/ui/DialogTemplate.h"
#include "testbed/ui/ResourceCursor.h"

namespace ui::headless {

// nullopt when the group reads.
[[nodiscard]] std::optional<ResourceError> ReadIconGroupResource(std::span<const std::uint8_t> data,
                                                                 std::size_t fileOffset,
                                                                 std::uint16_t id,
                                                                 IconGroup& group);

}  // namespace ui::headless
