#include "HostCommand.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace host {
namespace {

constexpr DWORD kPollMs = 20;
constexpr DWORD kCommandTimeoutMs = 10000;

// The host's path as the prefix's drive Z: shows it.
std::string OnDriveZ(const std::string& hostPath) {
    std::string path = "Z:" + hostPath;
    for (char& c : path) {
        c = c == '/' ? '\\' : c;
    }
    return path;
}

}  // namespace

int Run(const std::string& command, DWORD timeoutMs) {
    static int s_count = 0;
    const std::string done = "/tmp/wine-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                             std::to_string(++s_count) + ".status";
    std::string line = "/bin/sh -c \"" + command + "; echo $? >" + done + ".new; mv " + done +
                       ".new " + done + "\"";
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
    const std::string status = OnDriveZ(done);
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
    return Run("xdotool mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) +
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
