#include "app/RequestBoxes.h"

#include "common/FixedText.h"
#include "driver/DriverContract.h"
#include "driver/ReadPda.h"
#include "ui/MessageBox.h"

void RequestBoxes::OnSetRefused(std::uint32_t /*oid*/, std::uint32_t error) {
    // The error as a signed number. Room for any.
    text::FixedText<39> text(driver::kSetRefusedPrefix);
    text.AppendDecimal(static_cast<std::int32_t>(error));
    ui::AfxMessageBox(m_toolkit, text.c_str(), ui::mb::Ok, 0);
}

void RequestBoxes::OnVersionQueryRefused(std::uint32_t oid) {
    ui::AfxMessageBox(m_toolkit,
                      oid == driver::OID_READ_FIRMWARE_VERSION ? driver::kFirmwareQueryRefused
                                                               : driver::kDriverQueryRefused,
                      ui::mb::Ok, 0);
}

void RequestBoxes::OnPdaQueryRefused() {
    ui::AfxMessageBox(m_toolkit, driver::kPdaQueryRefused, ui::mb::Ok, 0);
}
