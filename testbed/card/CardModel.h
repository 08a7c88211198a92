// The card behind the driver: a model that answers the driver contract.
// Freestanding C++ (no exceptions, heap or library runtime), so that the
// simulated Windows of the native tests and the virtual card driver that
// Wine loads run the same card.
#pragma once

#include <cstddef>
#include <cstdint>

#include "driver/DriverContract.h"
#include "testbed/card/Flash.h"
#include "testbed/card/Settings.h"
#include "testbed/card/Trace.h"

namespace card {

// What the driver answers a request: the success flag, the Win32 error code
// of a failure, and the byte count it returns.
struct Reply {
    bool ok;
    std::uint32_t error;
    std::uint32_t returned;
};

// What a card set to write back every byte fills the bytes behind the
// request block with.
inline constexpr std::uint8_t kFullReplyFill = 0xA5;

class CardModel {
public:
    Settings& settings() { return m_settings; }
    const Settings& settings() const { return m_settings; }

    // Applies a scenario text whole, or nothing of it; see Settings.
    // Answers the number of its first mistake, which `mistake` names, or 0
    // when every line was taken.
    int ApplyScenario(const char* text, std::size_t length, ScenarioMistake& mistake) {
        return m_settings.ApplyScenario(text, length, mistake);
    }
    int ApplyScenario(const char* text, std::size_t length) {
        return m_settings.ApplyScenario(text, length);
    }

    bool DevicePresent(Device device) const { return m_settings.DevicePresent(device); }

    // One request as it reaches the driver. `buffer` holds the caller's
    // `inSize` input bytes and has room for `capacity` bytes (at least
    // outSize); the model answers into it and reports how many bytes of it
    // are the answer.
    Reply Request(Device device, std::uint32_t ioControlCode, std::uint8_t* buffer,
                  std::uint32_t inSize, std::uint32_t outSize, std::uint32_t capacity);

    // How long the card takes to answer the request it answered last: its
    // kind's `delay`, else request_delay_ms. Both homes take it from here:
    // the driver waits it, the simulated Windows advances its clock by it.
    std::uint32_t lastRequestDelayMs() const { return m_lastRequestDelayMs; }

    const Trace& trace() const { return m_trace; }
    void ClearTrace() { m_trace.Clear(); }

    // The non-volatile part: the flash and whether the card runs the
    // firmware it was last given. `nonVolatileChanges` counts changes, so
    // that a home that keeps them knows when to save.
    Flash& flash() { return m_flash; }
    const Flash& flash() const { return m_flash; }
    bool runsDownloadedFirmware() const { return m_runsDownloaded; }
    void SetRunsDownloadedFirmware(bool runs) { m_runsDownloaded = runs; }
    std::uint32_t nonVolatileChanges() const { return m_nonVolatileChanges; }

    // Downloads that reached an accepted end request, since the start.
    std::uint32_t downloadsEnded() const { return m_downloadsEnded; }

private:
    Reply Bind(std::uint8_t* buffer, std::uint32_t inSize);
    Reply Enumerate(std::uint8_t* buffer, std::uint32_t outSize);
    Reply Oid(std::uint32_t ioControlCode, std::uint8_t* buffer, std::uint32_t inSize,
              std::uint32_t outSize);
    // An OID request's data area: the bytes handed in behind the header, and
    // the room for the answer.
    struct OidData {
        std::uint8_t* bytes;
        std::uint32_t inSize;
        std::uint32_t capacity;
    };
    // The card's answer to one OID of the driver contract.
    struct OidHandler {
        std::uint32_t oid;
        Reply (*answer)(CardModel& card, const OidData& data);
    };
    // The handler of an OID of the contract's table.
    static const OidHandler& FindOidHandler(const driver::OidInfo& info);

    static Reply Answer(std::uint8_t* data, std::uint32_t capacity, const std::uint8_t* answer,
                        std::uint32_t length);
    Reply FirmwareVersion(std::uint8_t* data, std::uint32_t capacity);
    Reply VendorDescription(std::uint8_t* data, std::uint32_t capacity);
    Reply Refuse() const { return Reply{false, m_settings.refuseError, 0}; }

    // The download protocol: initial, then per chunk address, data and
    // check, then end. A request out of this order, a chunk outside the
    // flash window or data shorter than addressed spoils the download: the
    // next check is refused and so is the end request.
    enum class Stage : std::uint8_t { Idle, Ready, Addressed, Written, Ended };
    Reply DownloadInitial();
    Reply DownloadAddress(const std::uint8_t* data, std::uint32_t dataSize);
    Reply DownloadData(const std::uint8_t* data, std::uint32_t dataSize);
    Reply DownloadCheck(std::uint8_t* data, std::uint32_t capacity);
    Reply DownloadEnd();
    Reply Apply();
    Reply Pda(std::uint8_t* data, std::uint32_t capacity);

    // A "written" rule: the bytes of the answer's area beyond the first
    // `written` are kept before the card answers and put back after, as far
    // as kKeptCapacity reaches (every transfer the program makes).
    static constexpr std::uint32_t kKeptCapacity = 9216;
    void KeepBeyond(const AnswerChange& change, const std::uint8_t* area, std::uint32_t areaSize);
    void PutBack(const AnswerChange& change, std::uint8_t* area) const;
    static Reply ChangeCount(const AnswerChange& change, Reply reply);

    Settings m_settings;
    Trace m_trace;
    Flash m_flash;
    Stage m_stage = Stage::Idle;
    bool m_spoiled = false;
    std::uint32_t m_chunkAddress = 0;
    std::uint32_t m_chunkBytes = 0;
    std::uint32_t m_downloadsEnded = 0;
    bool m_runsDownloaded = false;
    std::uint32_t m_nonVolatileChanges = 0;
    std::uint32_t m_lastRequestDelayMs = 0;
    std::uint8_t m_kept[kKeptCapacity] = {};
    std::uint32_t m_keptSize = 0;
};

}  // namespace card
