// The kernel's named objects of one simulated machine. Each simulated
// process (a SimulatedWindows) opens them through the table of the machine
// it runs on, so that a second copy of the program sees what the first one
// created; an object lives while some process holds a handle to it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sim {

class NamedObjects {
public:
    // Opens the object of that name, creating it when there is none; answers
    // whether it existed already.
    bool Open(std::string_view name);
    // Opens the object of that name only when there is one (OpenMutexA):
    // answers false, and makes nothing, when there is none.
    bool OpenExisting(std::string_view name);
    // Closes one handle to it; the last one takes the object away.
    void Close(std::string_view name);

    std::size_t size() const { return m_handles.size(); }

private:
    // Name (compared exactly, as Windows compares object names) to the
    // number of open handles.
    std::map<std::string, std::size_t, std::less<>> m_handles;
};

}  // namespace sim
