#include "driver/ReadPda.h"

#include <algorithm>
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
    std::copy_n(channel.data(), image::PdaStore::kBytes, pda.bytes);
    return read;
}

}  // namespace driver
