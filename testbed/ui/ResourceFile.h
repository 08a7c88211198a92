// What the headless window system takes from a compiled resource file (.res,
// as windres -O res writes it): the dialog templates, the string table and the
// icon groups, each by ordinal id. Other resources and named ones are left
// alone. The file is refused when it breaks the format, when a group names an
// icon that the file lacks, or when a resource comes twice (in two languages:
// the headless window system holds one).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "testbed/ui/DialogTemplate.h"
#include "testbed/ui/ResourceCursor.h"

namespace ui::headless {

// nullopt when the file reads; `resources` is then what it holds.
[[nodiscard]] std::optional<ResourceError> ReadResourceFile(std::span<const std::uint8_t> file,
                                                            Resources& resources);

}  // namespace ui::headless
