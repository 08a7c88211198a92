#include "CardTrace.h"

#include <windows.h>

#include <cstdlib>

namespace {

constexpr char kTracePath[] = "C:\\vcard\\trace.txt";

// The number after "key=" among the words of the line, or 0.
std::uint32_t Field(const std::string& line, const char* key) {
    const std::string needle = std::string(" ") + key + "=";
    const std::size_t at = line.find(needle);
    if (at == std::string::npos) {
        return 0;
    }
    return static_cast<std::uint32_t>(std::strtoul(line.c_str() + at + needle.size(), nullptr, 0));
}

// The word after "key=", or empty.
std::string Word(const std::string& line, const char* key) {
    const std::string needle = std::string(" ") + key + "=";
    const std::size_t at = line.find(needle);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t begin = at + needle.size();
    return line.substr(begin, line.find(' ', begin) - begin);
}

TracedRequest Parse(const std::string& line) {
    TracedRequest request;
    request.line = line;
    // "<sequence> <device> ioctl=... oid=... length=... [key=...] in=... out=... ok
    // returned=..."
    const std::size_t first = line.find(' ');
    if (first != std::string::npos) {
        const std::size_t second = line.find(' ', first + 1);
        request.device = line.substr(
            first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    request.ioControlCode = Field(line, "ioctl");
    request.oid = Field(line, "oid");
    request.length = Field(line, "length");
    request.key = Word(line, "key");
    request.inSize = Field(line, "in");
    request.outSize = Field(line, "out");
    request.ok = line.find(" ok returned=") != std::string::npos;
    return request;
}

}  // namespace

std::vector<std::string> CardTrace::Lines() const {
    std::vector<std::string> lines;
    HANDLE file = CreateFileA(kTracePath, GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    m_readable = file != INVALID_HANDLE_VALUE;
    if (!m_readable) {
        return lines;
    }
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        text.append(buffer, got);
    }
    CloseHandle(file);
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        begin = end + 1;
    }
    return lines;
}

void CardTrace::Mark() {
    m_marked = Lines().size();
}

std::vector<TracedRequest> CardTrace::SinceMark() const {
    std::vector<TracedRequest> requests;
    const std::vector<std::string> lines = Lines();
    for (std::size_t i = m_marked; i < lines.size(); ++i) {
        requests.push_back(Parse(lines[i]));
    }
    return requests;
}
