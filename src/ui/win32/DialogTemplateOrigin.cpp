#include "ui/win32/DialogTemplateOrigin.h"

#include <cstddef>

#include "common/ByteOrder.h"
#include "ui/DialogTemplateLayout.h"

namespace ui::win32 {

namespace {

std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return byteorder::Load16Le(bytes.data() + offset);
}

TemplateOrigin OriginAt(std::span<const std::uint8_t> bytes, std::size_t x, std::size_t y) {
    return {static_cast<std::int16_t>(Word(bytes, x)), static_cast<std::int16_t>(Word(bytes, y))};
}

}  // namespace

std::optional<TemplateOrigin> ReadTemplateOrigin(std::span<const std::uint8_t> resource) {
    namespace layout = ui::dlgtemplate;
    const bool extended =
        resource.size() >= 4 && layout::IsExtended(Word(resource, 0), Word(resource, 2));
    if (extended) {
        if (resource.size() < layout::ex::kHeaderSize) {
            return std::nullopt;
        }
        return OriginAt(resource, layout::ex::kX, layout::ex::kY);
    }
    if (resource.size() < layout::plain::kHeaderSize) {
        return std::nullopt;
    }
    return OriginAt(resource, layout::plain::kX, layout::plain::kY);
}

}  // namespace ui::win32
