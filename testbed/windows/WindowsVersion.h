// The Windows versions a scenario can name, with the values that Wine
// reports for each in a 32-bit prefix (GetVersionExA without a
// compatibility manifest).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sim {

struct OsVersion {
    std::uint32_t platformId;
    std::uint32_t major;
    std::uint32_t minor;
    std::uint32_t build;
    const char* csdVersion;
};

struct NamedVersion {
    std::string_view name;  // the scenario's word, as `winecfg -v` takes it
    OsVersion version;
};

inline constexpr NamedVersion kWindowsVersions[] = {
    {"win98", {1, 4, 10, 0x040A08AE, " A "}},
    {"nt40", {2, 4, 0, 1381, "Service Pack 6a"}},
    {"win2k", {2, 5, 0, 2195, "Service Pack 4"}},
    {"winxp", {2, 5, 1, 2600, "Service Pack 3"}},
    {"win10", {2, 6, 2, 9200, ""}},
};

// The host's Windows when a scenario names none.
inline constexpr std::string_view kDefaultWindows = "win2k";

// The version a scenario word names, or nullptr.
const OsVersion* FindWindowsVersion(std::string_view name);

// Looks for the host's key "windows = NAME" in a scenario text. Answers the
// number of the line whose value names no version, or 0; `found` is set to
// the version of the last such line, or left alone when there is none.
int FindWindowsSetting(std::string_view scenario, OsVersion& found);

}  // namespace sim
