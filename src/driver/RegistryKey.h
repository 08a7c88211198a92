// A registry key opened through the system seam that closes itself when it
// goes out of scope, so that every way out of a scan closes what it opened,
// the last opened first.
#pragma once

#include <cstdint>

#include "sys/System.h"

namespace driver {

class RegistryKey {
public:
    // Opens `name` under `parent` for reading.
    RegistryKey(sys::System& system, sys::RegKey parent, const char* name) : m_system(system) {
        m_open = m_system.RegOpenKeyExA(parent, name, 0, sys::kKeyRead, &m_key) == 0;
    }
    ~RegistryKey() {
        if (m_open) {
            (void)m_system.RegCloseKey(m_key);
        }
    }
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    explicit operator bool() const { return m_open; }
    sys::RegKey get() const { return m_key; }

private:
    sys::System& m_system;
    sys::RegKey m_key = 0;
    bool m_open = false;
};

}  // namespace driver
