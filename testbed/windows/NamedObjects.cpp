#include "testbed/windows/NamedObjects.h"

namespace sim {

bool NamedObjects::Open(std::string_view name) {
    const auto found = m_handles.find(name);
    if (found != m_handles.end()) {
        ++found->second;
        return true;
    }
    m_handles.emplace(std::string(name), 1);
    return false;
}

bool NamedObjects::OpenExisting(std::string_view name) {
    const auto found = m_handles.find(name);
    if (found == m_handles.end()) {
        return false;
    }
    ++found->second;
    return true;
}

void NamedObjects::Close(std::string_view name) {
    const auto found = m_handles.find(name);
    if (found != m_handles.end() && --found->second == 0) {
        m_handles.erase(found);
    }
}

}  // namespace sim
