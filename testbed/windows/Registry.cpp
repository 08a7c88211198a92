#include "testbed/windows/Registry.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "testbed/windows/SameText.h"

namespace sim {
namespace {

std::string_view ParentOf(std::string_view path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
}

std::string_view LeafOf(std::string_view path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// `path` is `ancestor` or lies below it.
bool IsWithin(std::string_view path, std::string_view ancestor) {
    if (path.size() < ancestor.size() || !SameText(path.substr(0, ancestor.size()), ancestor)) {
        return false;
    }
    return path.size() == ancestor.size() || path[ancestor.size()] == '\\';
}

std::string Join(std::string_view parent, std::string_view child) {
    if (parent.empty()) {
        return std::string(child);
    }
    if (child.empty()) {
        return std::string(parent);
    }
    std::string path(parent);
    path += '\\';
    path += child;
    return path;
}

}  // namespace

void Registry::CreateKey(std::string_view path) {
    if (path.empty() || FindKey(path) != nullptr) {
        return;
    }
    CreateKey(ParentOf(path));
    m_keys.push_back(Key{std::string(path), {}});
}

void Registry::RemoveKey(std::string_view path) {
    const std::string doomed(path);
    std::erase_if(m_keys, [&](const Key& key) { return IsWithin(key.path, doomed); });
}

void Registry::RemoveSubkeys(std::string_view path) {
    const std::string parent(path);
    std::erase_if(m_keys, [&](const Key& key) {
        return key.path.size() > parent.size() && IsWithin(key.path, parent);
    });
}

void Registry::SetValue(std::string_view path, std::string_view name, std::int32_t type,
                        const std::uint8_t* data, std::size_t size) {
    CreateKey(path);
    Key* key = FindKey(path);
    std::vector<std::uint8_t> bytes(data, data + size);
    for (Value& value : key->values) {
        if (SameText(value.name, name)) {
            value.type = type;
            value.data = std::move(bytes);
            return;
        }
    }
    key->values.push_back(Value{std::string(name), type, std::move(bytes)});
}

void Registry::SetString(std::string_view path, std::string_view name, std::string_view text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    SetValue(path, name, sys::kRegSz, bytes.data(), bytes.size());
}

std::vector<std::string> Registry::Subkeys(std::string_view path) const {
    std::vector<std::string> names;
    for (const Key& key : m_keys) {
        if (SameText(ParentOf(key.path), path)) {
            names.emplace_back(LeafOf(key.path));
        }
    }
    return names;
}

std::int32_t Registry::Open(sys::RegKey parent, const char* subKey, sys::RegKey* result) {
    std::string path;
    if (!PathOf(parent, path)) {
        return static_cast<std::int32_t>(sys::kErrorInvalidHandle);
    }
    path = Join(path, subKey != nullptr ? subKey : "");
    // HKEY_LOCAL_MACHINE itself is always there.
    if (!path.empty() && FindKey(path) == nullptr) {
        return static_cast<std::int32_t>(sys::kErrorFileNotFound);
    }
    const sys::RegKey handle = m_nextHandle;
    m_nextHandle += kHandleStep;
    m_handles.push_back(OpenHandle{handle, std::move(path)});
    *result = handle;
    return static_cast<std::int32_t>(sys::kErrorSuccess);
}

std::int32_t Registry::EnumKey(sys::RegKey key, std::uint32_t index, char* name,
                               std::uint32_t* nameLength) const {
    std::string path;
    if (!PathOf(key, path)) {
        return static_cast<std::int32_t>(sys::kErrorInvalidHandle);
    }
    const std::vector<std::string> names = Subkeys(path);
    if (index >= names.size()) {
        return static_cast<std::int32_t>(sys::kErrorNoMoreItems);
    }
    const std::string& found = names[index];
    // The capacity counts the terminating zero; a name that does not fit is
    // not written at all.
    if (found.size() + 1 > *nameLength) {
        return static_cast<std::int32_t>(sys::kErrorMoreData);
    }
    std::memcpy(name, found.c_str(), found.size() + 1);
    *nameLength = static_cast<std::uint32_t>(found.size());
    return static_cast<std::int32_t>(sys::kErrorSuccess);
}

std::int32_t Registry::QueryValue(sys::RegKey key, const char* valueName, std::uint32_t* type,
                                  std::uint8_t* data, std::uint32_t* dataLength) const {
    std::string path;
    if (!PathOf(key, path)) {
        return static_cast<std::int32_t>(sys::kErrorInvalidHandle);
    }
    const Key* found = FindKey(path);
    if (found == nullptr) {
        return static_cast<std::int32_t>(sys::kErrorFileNotFound);
    }
    const std::string_view wanted = valueName != nullptr ? valueName : "";
    for (const Value& value : found->values) {
        if (!SameText(value.name, wanted)) {
            continue;
        }
        if (type != nullptr) {
            *type = static_cast<std::uint32_t>(value.type);
        }
        const auto size = static_cast<std::uint32_t>(value.data.size());
        if (data == nullptr) {
            if (dataLength != nullptr) {
                *dataLength = size;
            }
            return static_cast<std::int32_t>(sys::kErrorSuccess);
        }
        if (dataLength == nullptr) {
            return static_cast<std::int32_t>(sys::kErrorInvalidParameter);
        }
        // Too long: the caller learns the size it needs, the data stay unwritten.
        if (size > *dataLength) {
            *dataLength = size;
            return static_cast<std::int32_t>(sys::kErrorMoreData);
        }
        std::memcpy(data, value.data.data(), size);
        *dataLength = size;
        return static_cast<std::int32_t>(sys::kErrorSuccess);
    }
    return static_cast<std::int32_t>(sys::kErrorFileNotFound);
}

std::int32_t Registry::Close(sys::RegKey key) {
    if (key == sys::kHkeyLocalMachine) {
        return static_cast<std::int32_t>(sys::kErrorSuccess);
    }
    const auto open = std::find_if(m_handles.begin(), m_handles.end(),
                                   [&](const OpenHandle& h) { return h.handle == key; });
    if (open == m_handles.end()) {
        return static_cast<std::int32_t>(sys::kErrorInvalidHandle);
    }
    m_handles.erase(open);
    return static_cast<std::int32_t>(sys::kErrorSuccess);
}

const Registry::Key* Registry::FindKey(std::string_view path) const {
    for (const Key& key : m_keys) {
        if (SameText(key.path, path)) {
            return &key;
        }
    }
    return nullptr;
}

Registry::Key* Registry::FindKey(std::string_view path) {
    return const_cast<Key*>(std::as_const(*this).FindKey(path));
}

bool Registry::PathOf(sys::RegKey key, std::string& path) const {
    if (key == sys::kHkeyLocalMachine) {
        path.clear();
        return true;
    }
    for (const OpenHandle& open : m_handles) {
        if (open.handle == key) {
            path = open.path;
            return true;
        }
    }
    return false;
}

}  // namespace sim
