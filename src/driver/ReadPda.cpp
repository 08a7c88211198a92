#include "driver/ReadPda.h"

#include <algorithm>
#include <cstring>

#include "driver/DriverContract.h"

namespace driver {

bool ReadPda(DriverChannel& channel, image::PdaStore& pda) {
    std::memset(channel.data(), 0, image::PdaStore::kBytes);
    const bool read = channel.QueryOIDData(OID_GET_PDA, image::PdaStore::kBytes);
    std::copy_n(channel.data(), image::PdaStore::kBytes, pda.bytes);
    return read;
}

}  // namespace driver
