// The report program's own calls on the real Win32 API.
#pragma once

#include "report/ReportHost.h"

namespace report::win32 {

class Win32ReportHost final : public ReportHost {
public:
    void CloseHandle(sys::Handle handle) override;
    bool ChooseSaveFile(ui::WindowHandle owner, char* path, std::size_t capacity) override;
    bool WriteWholeFile(const char* path, const char* bytes, std::size_t size) override;
};

}  // namespace report::win32
