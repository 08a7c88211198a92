#include "testbed/ui/ResourceEntries.h"

#include <string>

namespace ui::headless {

namespace {

constexpr std::size_t kAlignment = 4;
// DataSize and HeaderSize, before the header's variable part.
constexpr std::size_t kSizesLength = 8;

std::string EntryContext(std::size_t offset) {
    return "entry at " + Hex(offset);
}

bool IsEmptyEntry(const ResourceEntry& entry) {
    return entry.type.IsOrdinal(0) && entry.name.IsOrdinal(0) && entry.data.empty();
}

// Reads the header at `offset` into `entry`; nullopt when it reads.
std::optional<ResourceError> ReadEntry(std::span<const std::uint8_t> file, std::size_t offset,
                                       ResourceEntry& entry) {
    const std::string context = EntryContext(offset);
    ResourceCursor sizes(file.subspan(offset), offset, context);
    const std::uint32_t dataSize = sizes.Dword("DataSize");
    const std::uint32_t headerSize = sizes.Dword("HeaderSize");
    if (!sizes.ok()) {
        return sizes.error();
    }
    const std::size_t left = file.size() - offset;
    if (headerSize < kSizesLength || headerSize > left) {
        sizes.FailAt(4, "HeaderSize " + std::to_string(headerSize) + " is not between " +
                            std::to_string(kSizesLength) + " and the " + std::to_string(left) +
                            " bytes left");
        return sizes.error();
    }
    if (dataSize > left - headerSize) {
        sizes.FailAt(0, "DataSize " + std::to_string(dataSize) + " reaches past the file's end (" +
                            std::to_string(left - headerSize) + " bytes after the header)");
        return sizes.error();
    }

    // The rest of the header, read within HeaderSize.
    ResourceCursor header(file.subspan(offset, headerSize), offset, context);
    header.Skip(kSizesLength, "sizes");
    entry.type = header.NameOrOrdinal("TYPE");
    entry.name = header.NameOrOrdinal("NAME");
    header.Align(kAlignment);
    entry.dataVersion = header.Dword("DataVersion");
    entry.memoryFlags = header.Word("MemoryFlags");
    entry.languageId = header.Word("LanguageId");
    entry.version = header.Dword("Version");
    entry.characteristics = header.Dword("Characteristics");
    if (!header.ok()) {
        return header.error();
    }
    if (entry.type.kind == ResourceId::Kind::None || entry.name.kind == ResourceId::Kind::None) {
        header.FailAt(kSizesLength, "TYPE or NAME is an empty string");
        return header.error();
    }
    if (header.position() != headerSize) {
        header.FailAt(4, "HeaderSize " + std::to_string(headerSize) + ", but its fields take " +
                             std::to_string(header.position()) + " bytes");
        return header.error();
    }
    entry.headerOffset = offset;
    entry.dataOffset = offset + headerSize;
    entry.data = file.subspan(entry.dataOffset, dataSize);
    return std::nullopt;
}

}  // namespace

std::optional<ResourceError> ReadResourceEntries(std::span<const std::uint8_t> file,
                                                 std::vector<ResourceEntry>& entries) {
    if (file.empty()) {
        return ResourceError{0, "empty file: no resource entries"};
    }
    std::size_t offset = 0;
    bool first = true;
    while (offset < file.size()) {
        ResourceEntry entry;
        if (std::optional<ResourceError> error = ReadEntry(file, offset, entry)) {
            return error;
        }
        if (first) {
            // A 16-bit file has other headers; Windows and windres mark a
            // 32-bit one with an empty first entry.
            if (!IsEmptyEntry(entry)) {
                return ResourceError{0,
                                     "not a 32-bit resource file: the first entry is not the "
                                     "empty one (type 0, name 0, no data)"};
            }
            first = false;
        } else {
            entries.push_back(entry);
        }
        // The data is followed by padding to a DWORD boundary, which the
        // file's last entry may leave out.
        offset = entry.dataOffset + entry.data.size();
        offset += (kAlignment - offset % kAlignment) % kAlignment;
    }
    return std::nullopt;
}

}  // namespace ui::headless
