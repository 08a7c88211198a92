#include "testbed/ui/ResourceFile.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "testbed/ui/DialogResource.h"
#include "testbed/ui/IconGroupResource.h"
#include "testbed/ui/ResourceEntries.h"
#include "testbed/ui/StringBlockResource.h"

namespace ui::headless {

namespace {

std::string Language(std::uint16_t id) {
    return Hex(id, 4);
}

std::optional<ResourceError> ReadEntry(const ResourceEntry& entry, Resources& resources) {
    const std::uint16_t name = entry.name.ordinal;
    switch (entry.type.ordinal) {
        case rt::Dialog: {
            DialogTemplate dialog;
            if (auto error = ReadDialogResource(entry.data, entry.dataOffset, name, dialog)) {
                return error;
            }
            resources.dialogs[name] = std::move(dialog);
            return std::nullopt;
        }
        case rt::String:
            return ReadStringBlockResource(entry.data, entry.dataOffset, name, resources.strings);
        case rt::GroupIcon: {
            IconGroup group;
            if (auto error = ReadIconGroupResource(entry.data, entry.dataOffset, name, group)) {
                return error;
            }
            resources.icons[name] = std::move(group);
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Where each resource read was found, by type and id.
using Found = std::map<std::pair<std::uint16_t, std::uint16_t>, const ResourceEntry*>;

// Each image of each group is an RT_ICON resource of the size the group gives.
std::optional<ResourceError> CheckIconGroups(const Found& found, const Resources& resources) {
    for (const auto& [id, group] : resources.icons) {
        const ResourceEntry& groupEntry = *found.at({rt::GroupIcon, id});
        for (const IconImage& image : group.images) {
            const auto icon = found.find({rt::Icon, image.iconId});
            const std::string what =
                "icon group " + std::to_string(id) + ": image " + std::to_string(image.iconId);
            if (icon == found.end()) {
                return ResourceError{groupEntry.dataOffset, what + " is not in the file"};
            }
            const std::size_t size = icon->second->data.size();
            if (size != image.bytesInRes) {
                return ResourceError{groupEntry.dataOffset, what + " holds " +
                                                                std::to_string(size) +
                                                                " bytes, the group says " +
                                                                std::to_string(image.bytesInRes)};
            }
        }
    }
    return std::nullopt;
}

bool IsRead(std::uint16_t type) {
    return type == rt::Dialog || type == rt::String || type == rt::GroupIcon || type == rt::Icon;
}

std::optional<ResourceError> ReadEntries(const std::vector<ResourceEntry>& entries,
                                         Resources& resources) {
    Found found;
    for (const ResourceEntry& entry : entries) {
        if (entry.type.kind != ResourceId::Kind::Ordinal || !IsRead(entry.type.ordinal)) {
            continue;
        }
        if (entry.name.kind != ResourceId::Kind::Ordinal) {
            if (entry.type.ordinal == rt::String) {
                return ResourceError{
                    entry.headerOffset,
                    "string block by name \"" + entry.name.name + "\": blocks are numbered"};
            }
            continue;
        }
        const auto [first, added] =
            found.try_emplace({entry.type.ordinal, entry.name.ordinal}, &entry);
        if (!added) {
            return ResourceError{entry.headerOffset,
                                 "resource type " + std::to_string(entry.type.ordinal) + " id " +
                                     std::to_string(entry.name.ordinal) +
                                     " comes twice (language " +
                                     Language(first->second->languageId) + " and " +
                                     Language(entry.languageId) + ")"};
        }
        if (auto error = ReadEntry(entry, resources)) {
            return error;
        }
    }
    return CheckIconGroups(found, resources);
}

}  // namespace

std::optional<ResourceError> ReadResourceFile(std::span<const std::uint8_t> file,
                                              Resources& resources) {
    resources = Resources{};
    std::vector<ResourceEntry> entries;
    std::optional<ResourceError> error = ReadResourceEntries(file, entries);
    if (!error) {
        error = ReadEntries(entries, resources);
    }
    if (error) {
        resources = Resources{};
    }
    return error;
}

}  // namespace ui::headless
