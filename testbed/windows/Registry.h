// The keys and values under HKEY_LOCAL_MACHINE, with the Win32 rules of the
// four registry calls the program makes: names compare without regard to
// case, subkeys enumerate in the order they were created, a name or value
// that does not fit the caller's capacity gives ERROR_MORE_DATA.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sys/Win32Values.h"

namespace sim {

class Registry {
public:
    // Keys are named by their path under HKEY_LOCAL_MACHINE.
    // Creates the key and any missing ancestors.
    void CreateKey(std::string_view path);
    // Removes the key with its subkeys; open handles to them go stale.
    void RemoveKey(std::string_view path);
    void RemoveSubkeys(std::string_view path);
    // Creates the key if needed; replaces a value of the same name.
    void SetValue(std::string_view path, std::string_view name, std::int32_t type,
                  const std::uint8_t* data, std::size_t size);
    // A REG_SZ value; its size counts the terminating zero.
    void SetString(std::string_view path, std::string_view name, std::string_view text);
    // The names of the key's subkeys in enumeration order.
    std::vector<std::string> Subkeys(std::string_view path) const;

    // The Win32 calls; each answers a Win32 status.
    std::int32_t Open(sys::RegKey parent, const char* subKey, sys::RegKey* result);
    std::int32_t EnumKey(sys::RegKey key, std::uint32_t index, char* name,
                         std::uint32_t* nameLength) const;
    std::int32_t QueryValue(sys::RegKey key, const char* valueName, std::uint32_t* type,
                            std::uint8_t* data, std::uint32_t* dataLength) const;
    std::int32_t Close(sys::RegKey key);

    // Handles opened and not yet closed.
    std::size_t OpenHandleCount() const { return m_handles.size(); }

private:
    struct Value {
        std::string name;
        std::int32_t type;
        std::vector<std::uint8_t> data;
    };
    struct Key {
        std::string path;
        std::vector<Value> values;
    };
    struct OpenHandle {
        sys::RegKey handle;
        std::string path;
    };

    const Key* FindKey(std::string_view path) const;
    Key* FindKey(std::string_view path);
    // The path a handle stands for; false for an unknown handle.
    bool PathOf(sys::RegKey key, std::string& path) const;

    std::vector<Key> m_keys;  // in creation order
    std::vector<OpenHandle> m_handles;
    sys::RegKey m_nextHandle = kFirstHandle;

    // Far from the simulated devices' handles, so that one never passes
    // for the other.
    static constexpr sys::RegKey kFirstHandle = 0x40000000u;
    static constexpr sys::RegKey kHandleStep = 4;
};

}  // namespace sim
