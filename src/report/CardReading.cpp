#include "report/CardReading.h"

#include "driver/CardInformation.h"
#include "driver/DriverChannel.h"
#include "driver/ReadPda.h"
#include "program/SingleInstance.h"
#include "report/QueryOnlySystem.h"

namespace report {
namespace {

// Discovery's messages in the report's dialog instead of boxes: on Windows
// 9x the updater may show a hundred of them.
class WrittenDownDiscovery final : public driver::DiscoveryView {
public:
    explicit WrittenDownDiscovery(CardReading& reading) : m_reading(reading) {}

    void ShowDiscoveryMessage(const char* text, driver::MessageStyle style,
                              driver::BoxOwner owner) override {
        if (m_reading.messageCount > 0) {
            DiscoveryMessage& last = m_reading.messages[m_reading.messageCount - 1];
            if (last.text == text && last.style == style && last.owner == owner) {
                ++last.count;
                return;
            }
        }
        if (m_reading.messageCount < CardReading::kMaxMessages) {
            m_reading.messages[m_reading.messageCount++] = {text, style, owner, 1};
        }
    }

private:
    CardReading& m_reading;
};

// The readout's refusals are in its result, which the findings tell; the
// report sends no set.
class ReadFromResults final : public driver::ChannelView, public driver::ReadoutView {
public:
    void OnSetRefused(std::uint32_t /*oid*/, std::uint32_t /*error*/) override {}
    void OnVersionQueryRefused(std::uint32_t /*oid*/) override {}
};

void QueryCard(driver::DriverChannel& channel, ReadFromResults& view, CardReading& reading) {
    const driver::CardInformation information = driver::ReadCardInformation(channel, view);
    reading.firmware = information.firmware;
    reading.driver = information.driver;
    reading.firmwareRead = information.firmwareRead;
    reading.driverRead = information.driverRead;
    reading.description = information.description;
    reading.descriptionTerminated = information.description.size() < driver::kDataAreaSize;
    reading.pdaRead = driver::ReadPda(channel, reading.pda);
}

}  // namespace

void ReadCard(sys::System& system, ReportHost& host, CardReading& reading) {
    reading.version.dwOSVersionInfoSize = sys::kOsVersionInfoSize;
    (void)system.GetVersionExA(reading.version);

    // The updater's own mutex: while the report holds it a starting updater
    // says the report reads the card and ends before it opens the driver. A
    // holder that cannot be told is taken for the updater, the one that
    // holds the card for long.
    const program::InstanceClaim claim =
        program::ClaimInstanceMutex(system, program::CardHolder::Report);
    if (claim.heldElsewhere) {
        reading.state = claim.holder == program::CardHolder::Report ? ReadingState::ReportRunning
                                                                    : ReadingState::UpdaterRunning;
        if (claim.mutex != 0) {
            host.CloseHandle(claim.mutex);
        }
        return;
    }

    {
        QueryOnlySystem queryOnly(system, reading.exchange);
        ReadFromResults results;
        driver::DriverChannel channel(queryOnly, results);
        WrittenDownDiscovery view(reading);
        reading.outcome = driver::OpenAdapter(queryOnly, channel, reading.discovery, view);
        if (reading.outcome.opened()) {
            reading.state = ReadingState::Read;
            QueryCard(channel, results, reading);
        } else {
            reading.state = ReadingState::NoAdapter;
        }
    }
    if (reading.windows9x()) {
        ReadNetClassKeys(system, reading.netClassKeys);
    }

    // The updater finds the driver as it found it: no handle of ours stays
    // open (a Windows 9x VxD opened twice answers "already exists").
    for (std::size_t i = 0; i < reading.exchange.openCount; ++i) {
        if (reading.exchange.opens[i].opened()) {
            host.CloseHandle(reading.exchange.opens[i].handle);
        }
    }
    // The card's mutex first: while it is held, its holder's name tells who.
    if (claim.mutex != 0) {
        host.CloseHandle(claim.mutex);
    }
    if (claim.holderMutex != 0) {
        host.CloseHandle(claim.holderMutex);
    }
}

}  // namespace report
