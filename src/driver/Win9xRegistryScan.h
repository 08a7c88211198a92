// Windows 9x: whether a subkey of the registry's network class key is the
// card's, that is whether its "DeviceVxDs" value begins with the card
// driver's tag.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sys/System.h"

namespace driver {

// The network class key under HKEY_LOCAL_MACHINE, and the value of each
// subkey that names its drivers; the card report program lists them too.
constexpr char kNetClassKey[] = "System\\CurrentControlSet\\Services\\Class\\Net";
constexpr char kDeviceVxDsValue[] = "DeviceVxDs";

// A key name of up to 4 characters and its zero: a longer one cannot be
// enumerated into it, and so is never the card's.
inline constexpr std::size_t kCardKeyNameSize = 5;

// Opens the network class key, takes the name of its subkey number `index`
// into `name`, opens that subkey and reads its value; every key opened is
// closed again before it returns, the subkey first. Any registry call that
// fails answers false.
[[nodiscard]] bool IsCardKeyAt(sys::System& system, std::uint32_t index,
                               char (&name)[kCardKeyNameSize]);

}  // namespace driver
