#include "HostCommand.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace host {
namespace {

constexpr DWORD kPollMs = 20;
constexpr DWORD kCommandTimeoutMs = 10000;

}  // namespace

int Run(const std::string& command, DWORD timeoutMs) {
    // In the prefix's C:\, which the host reaches through WINEPREFIX: tests
    // in other prefixes run beside this one, with process ids of their own.
    static int s_count = 0;
    const std::string name = "host-command-" + std::to_string(++s_count) + ".status";
    const std::string done = "$WINEPREFIX/drive_c/" + name;
    std::string line = "/bin/sh -c \"" + command + "; echo $? >" + done + ".new; mv " + done +
                       ".new " + done + "\"";
    // One left by an earlier run of the suite in this prefix is not this one's.
    const std::string status = "C:\\" + name;
    DeleteFileA(status.c_str());
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (CreateProcessA(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &info) == FALSE) {
        return -1;
    }
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
        if (FILE* file = std::fopen(status.c_str(), "r")) {
            int code = -1;
            if (std::fscanf(file, "%d", &code) != 1) {
                code = -1;
            }
            std::fclose(file);
            DeleteFileA(status.c_str());
            return code;
        }
        Sleep(kPollMs);
    }
    return -1;
}

bool Click(POINT at) {
    return Run("xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
                   " click 1",
               kCommandTimeoutMs) == 0;
}

bool Picture(const RECT& part, const std::string& name) {
    const char* folder = std::getenv("WINE_TEST_PICTURES");
    if (folder == nullptr || *folder == '\0') {
        return false;
    }
    const std::string geometry = std::to_string(part.right - part.left) + "x" +
                                 std::to_string(part.bottom - part.top) + "+" +
                                 std::to_string(part.left) + "+" + std::to_string(part.top);
    return Run(std::string("mkdir -p ") + folder + " && import -window root -crop " + geometry +
                   " +repage " + folder + "/" + name + ".png",
               kCommandTimeoutMs) == 0;
}

}  // namespace host
