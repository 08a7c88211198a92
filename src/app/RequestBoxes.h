// The updater's boxes for what the driver channel, the card readout and the
// production-data read tell: the class library's message box with OK, for a
// refused set (with its error code) and each refused query that has a
// message.
#pragma once

#include <cstdint>

#include "driver/CardInformation.h"
#include "driver/DriverChannel.h"
#include "ui/Toolkit.h"

class RequestBoxes final : public driver::ChannelView, public driver::ReadoutView {
public:
    explicit RequestBoxes(ui::Toolkit& toolkit) : m_toolkit(toolkit) {}

    // "SetOIDData ERROR:%d".
    void OnSetRefused(std::uint32_t oid, std::uint32_t error) override;
    void OnVersionQueryRefused(std::uint32_t oid) override;
    void OnPdaQueryRefused();

private:
    ui::Toolkit& m_toolkit;
};
