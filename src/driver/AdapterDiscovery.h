// Adapter discovery: finding the card's driver on the running Windows
// family, opening the driver channel and, on the Windows 9x family, binding
// the driver to the card's adapter. Discovery sends its requests and tells
// what it has to say; the main dialog shows it, and ends the process when
// discovery ends without a channel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "driver/DriverChannel.h"
#include "driver/DriverContract.h"
#include "sys/System.h"

namespace driver {

// What discovery keeps in the main dialog on Windows 2000: the enumerate
// reply and the adapter name taken from it.
struct AdapterDiscovery {
    static constexpr std::size_t kAdapterNameSize = 256;
    std::uint8_t enumReply[kEnumReplySize];
    char adapterName[kAdapterNameSize];
};

// How a message of discovery looks: the plain box with its OK button (to
// which the class library adds its exclamation icon), or one with the
// question icon.
enum class MessageStyle : std::uint8_t { Ok, IconQuestion };

// Whose box a message of discovery is: the application's (the class
// library's message box) or the main dialog's own.
enum class BoxOwner : std::uint8_t { Application, Dialog };

// The messages discovery shows on its way, each a modal box; discovery goes
// on once it is closed.
class DiscoveryView {
public:
    virtual void ShowDiscoveryMessage(const char* text, MessageStyle style, BoxOwner owner) = 0;

protected:
    ~DiscoveryView() = default;
};

// How discovery ended: with the channel open (and bound), or with the
// message of the class library's box after which the process ends.
struct DiscoveryOutcome {
    const char* failure;  // nullptr: the channel is open
    MessageStyle style;

    bool opened() const { return failure == nullptr; }
};

// Discovery on the Windows family that GetVersionExA names; the handles it
// opens go to the channel, the last one stored is the channel's.
[[nodiscard]] DiscoveryOutcome OpenAdapter(sys::System& system, DriverChannel& channel,
                                           AdapterDiscovery& discovery, DiscoveryView& view);

// Opens "\\.\" followed by a kernel device name from its 9th character on
// ("\Device\prt11nt" opens "\\.\prt11nt"); the invalid handle when the open
// fails or the path would be cut.
[[nodiscard]] sys::Handle OpenDeviceByName(sys::System& system, const char* name);

}  // namespace driver
