#include "driver/ReadPda.h"

#include <cstring>

#include "driver/DriverContract.h"
#include "ui/MessageBox.h"

namespace driver {
namespace {
constexpr char kPdaQueryFailed[] = "DeviceIoControl error..GetPDA";
}

bool ReadPda(DriverChannel& channel, ui::Toolkit& toolkit, image::PdaStore& pda) {
    std::memset(channel.data(), 0, image::PdaStore::kBytes);
    const bool read = channel.QueryOIDData(OID_GET_PDA, image::PdaStore::kBytes);
    if (!read) {
        ui::AfxMessageBox(toolkit, kPdaQueryFailed, ui::mb::Ok, 0);
    }
    std::memcpy(pda.bytes, channel.data(), image::PdaStore::kBytes);
    return read;
}

}  // namespace driver
