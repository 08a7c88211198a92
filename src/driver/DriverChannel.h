// The driver channel: the handle that adapter discovery leaves open, the one
// request block, and the two primitives through which every OID request
// reaches the card's driver, one synchronous DeviceIoControl each.
#pragma once

#include <cstdint>

#include "driver/RequestBlock.h"
#include "sys/System.h"
#include "ui/Toolkit.h"

namespace driver {

// What runs after each request has come back from the driver, before
// anything else: the main dialog's turn to answer Windows while an update's
// requests keep its thread.
class AfterRequest {
public:
    virtual void OnRequestDone() = 0;

protected:
    ~AfterRequest() = default;
};

class DriverChannel {
public:
    // A refused set shows its box through the class library on `toolkit`.
    DriverChannel(sys::System& system, ui::Toolkit& toolkit)
        : m_system(system), m_toolkit(toolkit) {}

    // A set with the data area as the caller prepared it; true when the
    // driver accepted it, otherwise false after a box with the error code.
    [[nodiscard]] bool SetOIDData(std::uint32_t oid, std::uint32_t length);
    // A query after bytes 0 to 99 of the data area are cleared; false, with
    // no box, when the driver refused it or answered the refusal count.
    [[nodiscard]] bool QueryOIDData(std::uint32_t oid, std::uint32_t length);

    // Called after every request from now on; nullptr: nothing is.
    void SetAfterRequest(AfterRequest* after) { m_after = after; }

    RequestBlock& request() { return m_request; }
    // The data area of the request block.
    std::uint8_t* data() { return m_request.data(); }

    // The channel's handle: each open of adapter discovery stores its handle
    // here at once, valid or not; no request opens, tests or closes it.
    sys::Handle device() const { return m_hDevice; }
    void SetDevice(sys::Handle handle) { m_hDevice = handle; }

private:
    void Done();

    sys::System& m_system;
    ui::Toolkit& m_toolkit;
    RequestBlock m_request;
    sys::Handle m_hDevice = sys::kInvalidHandleValue;
    AfterRequest* m_after = nullptr;
};

}  // namespace driver
