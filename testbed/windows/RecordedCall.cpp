#include "testbed/windows/RecordedCall.h"

#include <cstdio>
#include <iterator>

namespace sim {
namespace {

constexpr const char* kApiNames[] = {
    "CreateFileA", "DeviceIoControl", "GetLastError",  "CreateMutexA",  "OpenMutexA",
    "CloseHandle", "GetVersionExA",   "RegOpenKeyExA", "RegEnumKeyExA", "RegQueryValueExA",
    "RegCloseKey", "Sleep",           "ExitProcess",
};
static_assert(std::size(kApiNames) == static_cast<std::size_t>(Api::ExitProcess) + 1);

std::string Hex(std::uint64_t value) {
    char text[24];
    (void)std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string Outcome(const Call& call) {
    return call.ok ? " ok" : " fail error=" + std::to_string(call.error);
}

}  // namespace

const char* ApiName(Api api) {
    return kApiNames[static_cast<std::size_t>(api)];
}

std::string Describe(const Call& call) {
    std::string line = ApiName(call.api);
    switch (call.api) {
        case Api::CreateFileA:
            line += "(\"" + call.name + "\", access=" + Hex(call.access) +
                    ", share=" + Hex(call.shareMode) +
                    ", disposition=" + std::to_string(call.disposition) +
                    ", flags=" + Hex(call.flags) + ")" + Outcome(call);
            if (call.ok) {
                line += " handle=" + Hex(call.result);
            }
            break;
        case Api::DeviceIoControl:
            line += "(" + Hex(call.handle) + ", " + Hex(call.code) +
                    ", in=" + std::to_string(call.inSize) +
                    ", out=" + std::to_string(call.outSize) + ")" + Outcome(call);
            if (call.ok) {
                line += " returned=" + std::to_string(call.returned);
            }
            break;
        case Api::GetLastError:
            line += "() = " + std::to_string(call.error);
            break;
        case Api::CreateMutexA:
            line +=
                "(owner=" + std::to_string(call.flags) + ", \"" + call.name + "\")" + Outcome(call);
            if (call.ok) {
                line += " handle=" + Hex(call.result) + " error=" + std::to_string(call.error);
            }
            break;
        case Api::OpenMutexA:
            line += "(\"" + call.name + "\")" + Outcome(call);
            if (call.ok) {
                line += " handle=" + Hex(call.result);
            }
            break;
        case Api::CloseHandle:
            line += "(" + Hex(call.handle) + ")" + Outcome(call);
            break;
        case Api::GetVersionExA:
            line += "(size=" + std::to_string(call.code) + ")" + Outcome(call);
            break;
        case Api::RegOpenKeyExA:
            line += "(" + Hex(call.handle) + ", \"" + call.name + "\", access=" + Hex(call.access) +
                    ")" + Outcome(call);
            if (call.ok) {
                line += " key=" + Hex(call.result);
            }
            break;
        case Api::RegEnumKeyExA:
            line += "(" + Hex(call.handle) + ", " + std::to_string(call.code) +
                    ", capacity=" + std::to_string(call.inSize) + ")" + Outcome(call);
            if (call.ok) {
                line += " name=\"" + call.name + "\"";
            }
            break;
        case Api::RegQueryValueExA:
            line += "(" + Hex(call.handle) + ", \"" + call.name +
                    "\", capacity=" + std::to_string(call.inSize) + ")" + Outcome(call) +
                    " length=" + std::to_string(call.outSize);
            break;
        case Api::RegCloseKey:
            line += "(" + Hex(call.handle) + ")" + Outcome(call);
            break;
        case Api::Sleep:
        case Api::ExitProcess:
            line += "(" + std::to_string(call.code) + ")";
            break;
    }
    return line;
}

}  // namespace sim
