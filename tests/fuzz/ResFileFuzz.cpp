// The compiled resource file (.res) as the headless window system reads it:
// the entry walk, the dialog templates, the string blocks and the icon
// groups, over files of any content; and, for each template read, the Win32
// backend's reading of its position from the same bytes.
//
// Input: the file's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "harness/Check.h"
#include "testbed/ui/ResourceEntries.h"
#include "testbed/ui/ResourceFile.h"
#include "ui/win32/DialogTemplateOrigin.h"

namespace {

using ui::headless::ResourceEntry;
using ui::headless::Resources;

bool IsAscii(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) > 0x7F) {
            return false;
        }
    }
    return true;
}

void CheckEntries(std::span<const std::uint8_t> file, const std::vector<ResourceEntry>& entries) {
    std::size_t after = 0;
    for (const ResourceEntry& entry : entries) {
        FUZZ_CHECK(entry.headerOffset % 4 == 0 && entry.headerOffset >= after);
        FUZZ_CHECK(entry.dataOffset > entry.headerOffset);
        FUZZ_CHECK(entry.dataOffset + entry.data.size() <= file.size());
        FUZZ_CHECK(entry.data.data() == file.data() + entry.dataOffset);
        after = entry.dataOffset + entry.data.size();
    }
}

void CheckResources(const Resources& resources, const std::vector<ResourceEntry>& entries) {
    for (const auto& [id, dialog] : resources.dialogs) {
        FUZZ_CHECK(dialog.id == id);
        FUZZ_CHECK(IsAscii(dialog.caption) && IsAscii(dialog.fontFace));
        for (const auto& control : dialog.controls) {
            FUZZ_CHECK(!control.className.empty());
            FUZZ_CHECK(IsAscii(control.className) && IsAscii(control.text));
        }
        // The Win32 backend finds the same position in the same bytes.
        for (const ResourceEntry& entry : entries) {
            if (entry.type.IsOrdinal(ui::headless::rt::Dialog) && entry.name.IsOrdinal(id)) {
                const auto origin = ui::win32::ReadTemplateOrigin(entry.data);
                FUZZ_CHECK(origin.has_value());
                FUZZ_CHECK(origin->x == dialog.x && origin->y == dialog.y);
            }
        }
    }
    for (const auto& [id, text] : resources.strings) {
        FUZZ_CHECK(id <= 0xFFFF && !text.empty() && IsAscii(text));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Exactly as large as the input, so that a read past it is caught.
    const auto bytes = std::make_unique<std::uint8_t[]>(size);
    std::copy(data, data + size, bytes.get());
    const std::span<const std::uint8_t> file(bytes.get(), size);

    std::vector<ResourceEntry> entries;
    const auto walk = ui::headless::ReadResourceEntries(file, entries);
    CheckEntries(file, entries);

    Resources resources;
    const auto error = ui::headless::ReadResourceFile(file, resources);
    if (error) {
        FUZZ_CHECK(error->offset <= size && !error->message.empty());
        FUZZ_CHECK(resources.dialogs.empty() && resources.strings.empty() &&
                   resources.icons.empty());
        return 0;
    }
    // A file that reads has entries that read.
    FUZZ_CHECK(!walk.has_value());
    CheckResources(resources, entries);
    return 0;
}
