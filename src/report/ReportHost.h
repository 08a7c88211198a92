// What the report program needs of Windows beyond the updater's system seam:
// closing what it opened once it has read the card (the updater never
// closes a handle), the "Save As" box and writing the saved file.
#pragma once

#include <cstddef>

#include "sys/Win32Values.h"
#include "ui/UiValues.h"

namespace report {

class ReportHost {
public:
    virtual void CloseHandle(sys::Handle handle) = 0;
    // The common "Save As" box over `owner`, starting from `path`; false
    // when the user cancelled it. The path chosen stands in `path`.
    virtual bool ChooseSaveFile(ui::WindowHandle owner, char* path, std::size_t capacity) = 0;
    // Creates or replaces the file with exactly these bytes; false when it
    // could not be written whole.
    virtual bool WriteWholeFile(const char* path, const char* bytes, std::size_t size) = 0;

protected:
    ~ReportHost() = default;
};

}  // namespace report
