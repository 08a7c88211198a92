// What the card must receive, written out by hand from the product's
// documented tables: the plug table's entries in table order, the file name,
// the download stamp, the driver's OIDs and I/O control codes. Tests compare
// the program's own constants and the flash a card ends with against these;
// nothing here is taken from the program.
#pragma once

#include <cstddef>
#include <cstdint>

namespace reference {

struct PlugEntryFact {
    std::uint32_t code;  // 0xFFFFFFFF: the file name
    std::uint32_t plugAddress;
    std::uint32_t length;
};

inline constexpr std::uint32_t kFileNameCode = 0xFFFFFFFFu;

inline constexpr PlugEntryFact kPlugEntries[14] = {
    {0xFFFFFFFF, 0x3FBFB0, 14},  // 1: the file name (13 bytes are written)
    {0x0202, 0x3FD940, 100},     // 2
    {0x0203, 0x3FD9A4, 128},     // 3
    {0x0204, 0x3FDA24, 80},      // 4
    {0x0300, 0x3FDA74, 28},      // 5
    {0x0301, 0x3FDA90, 34},      // 6
    {0x0101, 0x3FDBFC, 6},       // 7
    {0x0103, 0x3FBF72, 12},      // 8
    {0x0104, 0x3FC0AA, 2},       // 9
    {0x0105, 0x3FDC08, 2},       // 10
    {0x0105, 0x3FC0E6, 2},       // 11
    {0x0105, 0x3FDD06, 2},       // 12
    {0x0107, 0x3FBF80, 2},       // 13
    {0x0006, 0x3FBF4C, 10},      // 14
};

// The plug table as stored: 14 records of 18 bytes, then the end marker.
inline constexpr std::size_t kPlugTableBytes = 253;
inline constexpr std::uint8_t kPlugRecordCount = 17;
inline constexpr std::uint32_t kPlugRecordAddress = 0xFF000000u;

// The file name the image carries; the plug writes it with its zero.
inline constexpr char kFileName[] = "S10008c3.HEX";
inline constexpr std::size_t kFileNameBytes = 13;
static_assert(sizeof kFileName == kFileNameBytes);

// The stamp: one word just below the image, 0xDE then 0xC0.
inline constexpr std::uint32_t kStampAddress = 0x003F17FEu;
inline constexpr std::uint8_t kStampBytes[2] = {0xDE, 0xC0};

// The production data area the program asks for: 512 words.
inline constexpr std::size_t kPdaBytes = 1024;

struct OidFact {
    std::uint32_t oid;
    const char* name;
    bool query;  // false: a set request
    std::uint32_t length;
};

inline constexpr OidFact kOids[10] = {
    {0xFFFFFF6D, "OID_READ_FIRMWARE_VERSION", true, 100},
    {0xFFFFFF6F, "OID_READ_DRIVER_VERSION", true, 100},
    {0x0001010D, "OID_GEN_VENDOR_DESCRIPTION", true, 100},
    {0xFFFFFF68, "OID_GET_PDA", true, 1024},
    {0xFFFFFF5B, "OID_DOWNLOAD_INITIAL", false, 4},
    {0xFFFFFF67, "OID_DOWNLOAD_ADDRESS", false, 100},
    {0xFFFFFF66, "OID_DOWNLOAD_DATA", false, 100},
    {0xFFFFFF65, "OID_DOWNLOAD_CHECK", true, 100},
    {0xFFFFFF5A, "OID_DOWNLOAD_END", false, 4},
    {0xFFFFFF9F, "OID_APPLY_FIRMWARE", false, 100},
};

inline constexpr std::uint32_t kIoctlQueryOid = 0x80000000u;
inline constexpr std::uint32_t kIoctlSetOid = 0x80000004u;
inline constexpr std::uint32_t kIoctlBindAdapter = 0x80000020u;
inline constexpr std::uint32_t kIoctlEnumAdapters = 0x80000024u;
inline constexpr std::uint32_t kAdapterBound = 0xBBBBBBBBu;

}  // namespace reference
