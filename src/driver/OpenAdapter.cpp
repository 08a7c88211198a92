// Finding the card's driver on each Windows family, opening the channel and,
// on the Windows 9x family, binding the driver to the card's adapter.
#include <cstring>

#include "common/FixedText.h"
#include "driver/AdapterDiscovery.h"
#include "driver/AdapterName.h"
#include "driver/DriverContract.h"
#include "driver/Win9xRegistryScan.h"

namespace driver {
namespace {

constexpr char kNoAdapter9x[] =
    "No adapter found.\n\nPlease ensure the WirelessLAN adater is properly installed";
constexpr char kNoAdapterNt4[] =
    "No adapter found.\n\nPlease ensure the WirelessLAN adater is properly installed222";
constexpr char kNoAdapter2000[] =
    "No adapter found.\n\nPlease ensure the WirelessLAN adater is properly installed 11";
constexpr char kCardNotInserted[] = "Make sure the wireless card is inserted..";
constexpr char kBindingFailed[] = "Binding fail...";
constexpr char kDriverNotLoaded[] = "Driver is not loaded. Try reloading the app.";
constexpr char kEnumFailed[] = "Enum ioctl failed";

constexpr DiscoveryOutcome kOpened = {nullptr, MessageStyle::Ok};
constexpr DiscoveryOutcome kNoAdapter9xOutcome = {kNoAdapter9x, MessageStyle::IconQuestion};
constexpr DiscoveryOutcome kNoAdapterNt4Outcome = {kNoAdapterNt4, MessageStyle::IconQuestion};
constexpr DiscoveryOutcome kNoAdapter2000Outcome = {kNoAdapter2000, MessageStyle::IconQuestion};
constexpr DiscoveryOutcome kBindingFailedOutcome = {kBindingFailed, MessageStyle::Ok};

constexpr int kBindPasses = 100;

// "\Device\" in front of a kernel device name.
constexpr std::size_t kKernelDevicePrefix = 8;
// The longest device path opened: 255 characters and the zero.
using DevicePath = text::FixedText<255>;

constexpr std::uint32_t kReadWrite = sys::kGenericRead | sys::kGenericWrite;

DiscoveryOutcome OpenAdapterWin9x(sys::System& system, DriverChannel& channel,
                                  DiscoveryView& view) {
    channel.SetDevice(
        system.CreateFileA(kVxdPath, 0, 0, sys::kOpenExisting, sys::kFileFlagDeleteOnClose));
    if (channel.device() == sys::kInvalidHandleValue) {
        return kNoAdapter9xOutcome;
    }
    if (system.GetLastError() == sys::kErrorAlreadyExists) {
        return kNoAdapter9xOutcome;
    }

    RequestBlock& request = channel.request();
    for (int pass = 0; pass < kBindPasses; ++pass) {
        request.SetLength(kBindLength);
        std::memset(request.data(), 0, kBindLength);

        // Every pass sends its bind request; only the card's key puts its
        // name in the data area.
        char keyName[kCardKeyNameSize] = {};
        if (IsCardKeyAt(system, static_cast<std::uint32_t>(pass), keyName)) {
            keyName[kCardKeyNameSize - 1] = '\0';
            std::memcpy(request.data(), keyName, std::strlen(keyName) + 1);
        }

        std::uint32_t returned = 0;
        const std::uint32_t size = TransferSize(kBindLength);
        const bool ok =
            system.DeviceIoControl(channel.device(), IOCTL_BIND_ADAPTER, request.bytes(), size,
                                   request.bytes(), size, &returned);
        if (ok && returned == ADAPTER_BOUND) {
            return kOpened;
        }
        if (ok) {
            view.ShowDiscoveryMessage(kCardNotInserted, MessageStyle::IconQuestion,
                                      BoxOwner::Application);
        }
    }
    return kBindingFailedOutcome;
}

DiscoveryOutcome OpenAdapterWinNt4(sys::System& system, DriverChannel& channel) {
    channel.SetDevice(OpenDeviceByName(system, kNtDeviceName));
    return channel.device() == sys::kInvalidHandleValue ? kNoAdapterNt4Outcome : kOpened;
}

DiscoveryOutcome OpenAdapterWin2000(sys::System& system, DriverChannel& channel,
                                    AdapterDiscovery& discovery, DiscoveryView& view) {
    std::uint8_t* reply = discovery.enumReply;
    std::memset(reply, 0, kEnumReplySize);
    channel.SetDevice(system.CreateFileA(kW2kControlPath, kReadWrite, 0, sys::kOpenExisting,
                                         sys::kFileFlagOverlapped));
    if (channel.device() == sys::kInvalidHandleValue) {
        view.ShowDiscoveryMessage(kDriverNotLoaded, MessageStyle::Ok, BoxOwner::Dialog);
    }
    std::uint32_t returned = 0;
    if (!system.DeviceIoControl(channel.device(), IOCTL_ENUM_ADAPTERS, reply, kEnumReplySize, reply,
                                kEnumReplySize, &returned)) {
        view.ShowDiscoveryMessage(kEnumFailed, MessageStyle::Ok, BoxOwner::Dialog);
    }
    char* name = discovery.adapterName;
    const bool named = TakeAdapterName(reply, kEnumReplySize, name, sizeof discovery.adapterName);
    if (!named || std::strlen(name) <= kAdapterNamePrefix) {
        return kNoAdapter2000Outcome;
    }
    // The name from its 5th character on; OpenDeviceByName drops 8 more.
    channel.SetDevice(OpenDeviceByName(system, name + (kAdapterNamePrefix - kKernelDevicePrefix)));
    return channel.device() == sys::kInvalidHandleValue ? kNoAdapter2000Outcome : kOpened;
}

}  // namespace

DiscoveryOutcome OpenAdapter(sys::System& system, DriverChannel& channel,
                             AdapterDiscovery& discovery, DiscoveryView& view) {
    sys::OsVersionInfo version{};
    version.dwOSVersionInfoSize = sys::kOsVersionInfoSize;
    (void)system.GetVersionExA(version);
    if (version.dwPlatformId == sys::kVerPlatformWin32Windows) {
        return OpenAdapterWin9x(system, channel, view);
    }
    if (version.dwMajorVersion == 5) {
        return OpenAdapterWin2000(system, channel, discovery, view);
    }
    return OpenAdapterWinNt4(system, channel);
}

sys::Handle OpenDeviceByName(sys::System& system, const char* name) {
    const std::size_t length = std::strlen(name);
    const char* device = name + (length < kKernelDevicePrefix ? length : kKernelDevicePrefix);
    DevicePath path(kDevicePathPrefix);
    path.Append(device);
    // A cut path would name another device: treat it as a failed open.
    if (path.cut()) {
        return sys::kInvalidHandleValue;
    }
    return system.CreateFileA(path.c_str(), kReadWrite, 0, sys::kOpenExisting,
                              sys::kFileFlagOverlapped);
}

}  // namespace driver
