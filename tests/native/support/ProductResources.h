// The program's resources for the headless window system: src/res/StaFwUpd.rc
// as windres compiles it for the Windows build (the native build writes the
// .res file and embeds its bytes), read once.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "testbed/ui/DialogTemplate.h"
#include "testbed/ui/ResourceCursor.h"

namespace support {

std::span<const std::uint8_t> ProductResourceFile();
// Why the file could not be read; nullopt when it reads.
const std::optional<ui::headless::ResourceError>& ProductResourceError();
// Its resources, or none when it could not be read.
const ui::headless::Resources& ProductResources();

}  // namespace support
