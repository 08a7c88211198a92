#include "report/NetClassKeys.h"

#include "driver/RegistryKey.h"
#include "driver/Win9xRegistryScan.h"

namespace report {

void ReadNetClassKeys(sys::System& system, NetClassKeys& keys) {
    keys = NetClassKeys{};
    const driver::RegistryKey netClass(system, sys::kHkeyLocalMachine, driver::kNetClassKey);
    keys.classKeyOpened = static_cast<bool>(netClass);
    if (!netClass) {
        return;
    }
    for (std::uint32_t index = 0; index < NetClassKeys::kMaxKeys; ++index) {
        NetClassKey& key = keys.keys[keys.count];
        std::uint32_t nameLength = NetClassKey::kNameCapacity;
        const std::int32_t status =
            system.RegEnumKeyExA(netClass.get(), index, key.name, &nameLength);
        if (status == static_cast<std::int32_t>(sys::kErrorMoreData)) {
            // A name this long is never the card's; it still holds a place.
            key = NetClassKey{};
            key.nameFits = false;
            ++keys.count;
            continue;
        }
        if (status != 0) {
            return;  // no more subkeys
        }
        key.name[NetClassKey::kNameCapacity - 1] = '\0';
        ++keys.count;
        const driver::RegistryKey subKey(system, netClass.get(), key.name);
        if (!subKey) {
            key.valueStatus = -1;
            continue;
        }
        key.valueLength = NetClassKey::kValueCapacity;
        key.valueStatus = system.RegQueryValueExA(subKey.get(), driver::kDeviceVxDsValue,
                                                  &key.valueType, key.value, &key.valueLength);
        if (key.valueStatus != 0) {
            key.valueLength = 0;
        }
    }
}

}  // namespace report
