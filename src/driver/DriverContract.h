// The contract with the card's driver: devices, I/O control codes, the
// request block and the OIDs. Listed once; the program and the card model
// both use it. Freestanding: no library beyond <cstdint> and <cstddef>.
#pragma once

#include <cstddef>
#include <cstdint>

namespace driver {

// Devices, as opened with CreateFileA.
inline constexpr char kVxdPath[] = "\\\\.\\prt119x.vxd";      // Windows 9x family
inline constexpr char kNtDeviceName[] = "\\Device\\prt11nt";  // Windows NT 4.0
inline constexpr char kW2kControlPath[] = "\\\\.\\prt11w2k";  // Windows 2000, control
inline constexpr char kDevicePathPrefix[] = "\\\\.\\";        // a device by its name behind it

// I/O control codes (device type 0x8000, METHOD_BUFFERED, any access).
inline constexpr std::uint32_t IOCTL_QUERY_OID = 0x80000000u;
inline constexpr std::uint32_t IOCTL_SET_OID = 0x80000004u;
inline constexpr std::uint32_t IOCTL_BIND_ADAPTER = 0x80000020u;   // Windows 9x
inline constexpr std::uint32_t IOCTL_ENUM_ADAPTERS = 0x80000024u;  // Windows 2000

// The returned byte count of a bind request that bound the adapter.
inline constexpr std::uint32_t ADAPTER_BOUND = 0xBBBBBBBBu;
// The returned byte count with which a driver refuses a query.
inline constexpr std::uint32_t kQueryRefused = 0xFFFFFFFFu;

// DriverRequest, little-endian: OID (u32), length (u32), data area.
inline constexpr std::size_t kOidOffset = 0;
inline constexpr std::size_t kLengthOffset = 4;
inline constexpr std::size_t kHeaderSize = 8;
inline constexpr std::size_t kDataAreaSize = 8192;
inline constexpr std::size_t kDriverRequestSize = kHeaderSize + kDataAreaSize;  // 8200
// The driver is handed length + 8100 bytes of the block, in and out.
inline constexpr std::uint32_t kTransferOverhead = 8100;
inline constexpr std::uint32_t TransferSize(std::uint32_t declaredLength) {
    return declaredLength + kTransferOverhead;
}

// The bind request (Windows 9x): length 100, the registry key name or zeros.
inline constexpr std::uint32_t kBindLength = 100;
// The enumerate reply buffer (Windows 2000), in and out.
inline constexpr std::uint32_t kEnumReplySize = 256;

enum class OidKind : std::uint8_t { Query, Set };

struct OidInfo {
    std::uint32_t oid;
    const char* name;
    OidKind kind;
    std::uint32_t length;  // declared length
};

inline constexpr std::uint32_t OID_READ_FIRMWARE_VERSION = 0xFFFFFF6Du;
inline constexpr std::uint32_t OID_READ_DRIVER_VERSION = 0xFFFFFF6Fu;
inline constexpr std::uint32_t OID_GEN_VENDOR_DESCRIPTION = 0x0001010Du;
inline constexpr std::uint32_t OID_GET_PDA = 0xFFFFFF68u;
inline constexpr std::uint32_t OID_DOWNLOAD_INITIAL = 0xFFFFFF5Bu;
inline constexpr std::uint32_t OID_DOWNLOAD_ADDRESS = 0xFFFFFF67u;
inline constexpr std::uint32_t OID_DOWNLOAD_DATA = 0xFFFFFF66u;
inline constexpr std::uint32_t OID_DOWNLOAD_CHECK = 0xFFFFFF65u;
inline constexpr std::uint32_t OID_DOWNLOAD_END = 0xFFFFFF5Au;
inline constexpr std::uint32_t OID_APPLY_FIRMWARE = 0xFFFFFF9Fu;

inline constexpr OidInfo kOids[] = {
    {OID_READ_FIRMWARE_VERSION, "OID_READ_FIRMWARE_VERSION", OidKind::Query, 100},
    {OID_READ_DRIVER_VERSION, "OID_READ_DRIVER_VERSION", OidKind::Query, 100},
    {OID_GEN_VENDOR_DESCRIPTION, "OID_GEN_VENDOR_DESCRIPTION", OidKind::Query, 100},
    {OID_GET_PDA, "OID_GET_PDA", OidKind::Query, 1024},
    {OID_DOWNLOAD_INITIAL, "OID_DOWNLOAD_INITIAL", OidKind::Set, 4},
    {OID_DOWNLOAD_ADDRESS, "OID_DOWNLOAD_ADDRESS", OidKind::Set, 100},
    {OID_DOWNLOAD_DATA, "OID_DOWNLOAD_DATA", OidKind::Set, 100},
    {OID_DOWNLOAD_CHECK, "OID_DOWNLOAD_CHECK", OidKind::Query, 100},
    {OID_DOWNLOAD_END, "OID_DOWNLOAD_END", OidKind::Set, 4},
    {OID_APPLY_FIRMWARE, "OID_APPLY_FIRMWARE", OidKind::Set, 100},
};

inline constexpr const OidInfo* FindOid(std::uint32_t oid) {
    for (const OidInfo& info : kOids) {
        if (info.oid == oid) {
            return &info;
        }
    }
    return nullptr;
}

// The length a request of `oid` declares, as the table gives it; used where
// it is a constant, so that an OID not in the table fails the build.
consteval std::uint32_t DeclaredLength(std::uint32_t oid) {
    return FindOid(oid)->length;
}

// The largest declared length of any OID, and so the storage a request
// block needs behind it: 1024 + 8100 = 9124 bytes.
inline constexpr std::uint32_t MaxDeclaredLength() {
    std::uint32_t largest = 0;
    for (const OidInfo& info : kOids) {
        largest = info.length > largest ? info.length : largest;
    }
    return largest;
}
inline constexpr std::size_t kLargestTransfer = TransferSize(MaxDeclaredLength());
static_assert(kLargestTransfer == 9124);
static_assert(TransferSize(kBindLength) == kDriverRequestSize);

}  // namespace driver
