// The driver channel: the handle that adapter discovery leaves open, the one
// request block, and the two primitives through which every OID request
// reaches the card's driver, one synchronous DeviceIoControl each. It shows
// nothing: a refused set is told to its owner, whose face shows it.
#pragma once

#include <cstdint>

#include "driver/RequestBlock.h"
#include "sys/System.h"

namespace driver {

// The updater's message for a refused set: this, then the error code as a
// signed decimal number. Stated beside the request, as every message of the
// driver layer, which shows none of them.
inline constexpr char kSetRefusedPrefix[] = "SetOIDData ERROR:";

// What the channel tells its owner as a request comes back: a set the driver
// refused, which one and its error code, before the set answers false.
class ChannelView {
public:
    virtual void OnSetRefused(std::uint32_t oid, std::uint32_t error) = 0;

protected:
    ~ChannelView() = default;
};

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
    DriverChannel(sys::System& system, ChannelView& view) : m_system(system), m_view(view) {}

    // A set with the data area as the caller prepared it; true when the
    // driver accepted it, otherwise false once the view has been told.
    [[nodiscard]] bool SetOIDData(std::uint32_t oid, std::uint32_t length);
    // A query after bytes 0 to 99 of the data area are cleared; false, with
    // nothing told, when the driver refused it or answered the refusal count.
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
    ChannelView& m_view;
    RequestBlock m_request;
    sys::Handle m_hDevice = sys::kInvalidHandleValue;
    AfterRequest* m_after = nullptr;
};

}  // namespace driver
