// The production data: read from the card into the dialog's store.
#include <cstring>

#include "app/UpdateDialog.h"
#include "driver/DriverContract.h"
#include "ui/MessageBox.h"

namespace {
constexpr char kPdaQueryFailed[] = "DeviceIoControl error..GetPDA";
}

bool UpdateDialog::ReadPda() {
    std::memset(m_request.data(), 0, image::PdaStore::kBytes);
    const bool read = QueryOIDData(driver::OID_GET_PDA, image::PdaStore::kBytes);
    if (!read) {
        ui::AfxMessageBox(m_toolkit, kPdaQueryFailed, ui::mb::Ok, 0);
    }
    std::memcpy(m_pda.bytes, m_request.data(), image::PdaStore::kBytes);
    return read;
}
