// One RT_DIALOG resource, a DLGTEMPLATE or a DLGTEMPLATEEX with its items,
// as the headless window system holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "testbed/ui/DialogTemplate.h"
#include "testbed/ui/ResourceCursor.h"

namespace ui::headless {

// `data` lies at `fileOffset` in the file; nullopt when the template reads.
[[nodiscard]] std::optional<ResourceError> ReadDialogResource(std::span<const std::uint8_t> data,
                                                              std::size_t fileOffset, int id,
                                                              DialogTemplate& dialog);

}  // namespace ui::headless
