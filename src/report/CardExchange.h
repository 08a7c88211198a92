// What the card's driver and the system answered while the report read the
// card: every device open, every request with its answer, and the answers'
// bytes. Kept as data, so that the report can say it and save it as a
// scenario that the virtual card replays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/FixedText.h"
#include "driver/DriverContract.h"
#include "sys/Win32Values.h"

namespace report {

struct DeviceOpen {
    text::FixedText<260> path;
    sys::Handle handle = sys::kInvalidHandleValue;
    std::uint32_t error = 0;  // GetLastError right after the open

    bool opened() const { return handle != sys::kInvalidHandleValue; }
};

struct DriverAnswer {
    bool ok = false;
    std::uint32_t returned = 0;
    std::uint32_t error = 0;  // of a refused request
};

// One Windows 9x bind pass: the key name it carried ("" for zeros).
struct BindPass {
    char key[driver::kBindLength + 1] = {};
    DriverAnswer answer;
};

// One of the four queries the report sends.
struct QueryRecord {
    bool sent = false;
    DriverAnswer answer;
    // Bytes 0 to 99 of the data area as the answer left them.
    static constexpr std::size_t kAnswerBytes = 100;
    std::uint8_t bytes[kAnswerBytes] = {};
};

enum class Query : std::uint8_t { FirmwareVersion, DriverVersion, VendorDescription, Pda };
inline constexpr std::size_t kQueryCount = 4;
inline constexpr std::uint32_t kQueryOids[kQueryCount] = {
    driver::OID_READ_FIRMWARE_VERSION, driver::OID_READ_DRIVER_VERSION,
    driver::OID_GEN_VENDOR_DESCRIPTION, driver::OID_GET_PDA};

struct CardExchange {
    static constexpr std::size_t kMaxOpens = 4;
    static constexpr std::size_t kMaxBindPasses = 100;

    DeviceOpen opens[kMaxOpens];
    std::size_t openCount = 0;
    BindPass bindPasses[kMaxBindPasses];
    std::size_t bindPassCount = 0;
    bool enumerateSent = false;
    DriverAnswer enumerate;
    QueryRecord queries[kQueryCount];
    // Requests that were not the report's to send, stopped before the driver.
    std::size_t blocked = 0;

    QueryRecord& query(Query which) { return queries[static_cast<std::size_t>(which)]; }
    const QueryRecord& query(Query which) const { return queries[static_cast<std::size_t>(which)]; }
};

}  // namespace report
