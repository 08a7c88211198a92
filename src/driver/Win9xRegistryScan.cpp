#include "driver/Win9xRegistryScan.h"

#include <cstring>

#include "driver/RegistryKey.h"

namespace driver {
namespace {

// The first four bytes of "DeviceVxDs" that name the card's driver.
constexpr char kCardVxdTag[4] = {'t', 'n', 'v', 'd'};
constexpr std::uint32_t kVxdValueCapacity = 100;

}  // namespace

bool IsCardKeyAt(sys::System& system, std::uint32_t index, char (&name)[kCardKeyNameSize]) {
    // The scan only reads the registry, so it asks for read access only.
    const RegistryKey netClass(system, sys::kHkeyLocalMachine, kNetClassKey);
    if (!netClass) {
        return false;
    }
    std::uint32_t nameLength = kCardKeyNameSize;
    if (system.RegEnumKeyExA(netClass.get(), index, name, &nameLength) != 0) {
        return false;
    }
    const RegistryKey subKey(system, netClass.get(), name);
    if (!subKey) {
        return false;
    }
    std::uint8_t value[kVxdValueCapacity] = {};
    std::uint32_t valueType = 0;
    std::uint32_t valueLength = kVxdValueCapacity;
    return system.RegQueryValueExA(subKey.get(), kDeviceVxDsValue, &valueType, value,
                                   &valueLength) == 0 &&
           std::memcmp(value, kCardVxdTag, sizeof kCardVxdTag) == 0;
}

}  // namespace driver
