// What adapter discovery keeps in the main dialog on Windows 2000: the
// enumerate reply and the adapter name taken from it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "driver/DriverContract.h"

namespace driver {

struct AdapterDiscovery {
    static constexpr std::size_t kAdapterNameSize = 256;
    std::uint8_t enumReply[kEnumReplySize];
    char adapterName[kAdapterNameSize];
};

}  // namespace driver
