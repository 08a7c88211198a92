// Finding the card's driver on each Windows family, opening the channel and,
// on the Windows 9x family, binding the driver to the card's adapter.
#include <cstdlib>
#include <cstring>

#include "common/FixedText.h"

#include "app/UpdateDialog.h"
#include "driver/AdapterName.h"
#include "driver/DriverContract.h"
#include "driver/Win9xRegistryScan.h"
#include "ui/MessageBox.h"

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

constexpr int kBindPasses = 100;

// "\Device\" in front of a kernel device name.
constexpr std::size_t kKernelDevicePrefix = 8;
// The longest device path opened: 255 characters and the zero.
using DevicePath = text::FixedText<255>;

// The process ends with 1 when no adapter could be used, so that a caller
// sees the failure; a normal close ends with 0.
constexpr int kExitNoAdapter = 1;

constexpr std::uint32_t kReadWrite = sys::kGenericRead | sys::kGenericWrite;

}  // namespace

void UpdateDialog::FailAndExit(const char* text, std::uint32_t style, int exitCode) {
    ui::AfxMessageBox(m_toolkit, text, style, 0);
    m_system.ExitProcess(exitCode);
    std::abort();  // the seam's exit never returns
}

void UpdateDialog::OpenAdapter() {
    sys::OsVersionInfo version{};
    version.dwOSVersionInfoSize = sys::kOsVersionInfoSize;
    (void)m_system.GetVersionExA(version);
    if (version.dwPlatformId == sys::kVerPlatformWin32Windows) {
        OpenAdapterWin9x();
    } else if (version.dwMajorVersion == 5) {
        OpenAdapterWin2000();
    } else {
        OpenAdapterWinNt4();
    }
}

sys::Handle UpdateDialog::OpenDeviceByName(const char* name) {
    const std::size_t length = std::strlen(name);
    const char* device = name + (length < kKernelDevicePrefix ? length : kKernelDevicePrefix);
    DevicePath path(driver::kDevicePathPrefix);
    path.Append(device);
    // A cut path would name another device: treat it as a failed open.
    if (path.cut()) {
        return sys::kInvalidHandleValue;
    }
    return m_system.CreateFileA(path.c_str(), kReadWrite, 0, sys::kOpenExisting,
                                sys::kFileFlagOverlapped);
}

void UpdateDialog::OpenAdapterWin9x() {
    m_hDevice = m_system.CreateFileA(driver::kVxdPath, 0, 0, sys::kOpenExisting,
                                     sys::kFileFlagDeleteOnClose);
    if (m_hDevice == sys::kInvalidHandleValue) {
        FailAndExit(kNoAdapter9x, ui::mb::IconQuestion, kExitNoAdapter);
    }
    if (m_system.GetLastError() == sys::kErrorAlreadyExists) {
        FailAndExit(kNoAdapter9x, ui::mb::IconQuestion, kExitNoAdapter);
    }

    for (int pass = 0; pass < kBindPasses; ++pass) {
        m_request.SetLength(driver::kBindLength);
        std::memset(m_request.data(), 0, driver::kBindLength);

        // Every pass sends its bind request; only the card's key puts its
        // name in the data area.
        char keyName[driver::kCardKeyNameSize] = {};
        if (driver::IsCardKeyAt(m_system, static_cast<std::uint32_t>(pass), keyName)) {
            keyName[driver::kCardKeyNameSize - 1] = '\0';
            std::memcpy(m_request.data(), keyName, std::strlen(keyName) + 1);
        }

        std::uint32_t returned = 0;
        const std::uint32_t size = driver::TransferSize(driver::kBindLength);
        const bool ok =
            m_system.DeviceIoControl(m_hDevice, driver::IOCTL_BIND_ADAPTER, m_request.bytes(), size,
                                     m_request.bytes(), size, &returned);
        if (ok && returned == driver::ADAPTER_BOUND) {
            return;
        }
        if (ok) {
            ui::AfxMessageBox(m_toolkit, kCardNotInserted, ui::mb::IconQuestion, 0);
        }
    }
    FailAndExit(kBindingFailed, ui::mb::Ok, kExitNoAdapter);
}

void UpdateDialog::OpenAdapterWinNt4() {
    m_hDevice = OpenDeviceByName(driver::kNtDeviceName);
    if (m_hDevice == sys::kInvalidHandleValue) {
        FailAndExit(kNoAdapterNt4, ui::mb::IconQuestion, kExitNoAdapter);
    }
}

void UpdateDialog::OpenAdapterWin2000() {
    std::uint8_t* reply = m_discovery.enumReply;
    std::memset(reply, 0, driver::kEnumReplySize);
    m_hDevice = m_system.CreateFileA(driver::kW2kControlPath, kReadWrite, 0, sys::kOpenExisting,
                                     sys::kFileFlagOverlapped);
    if (m_hDevice == sys::kInvalidHandleValue) {
        MessageBoxA(kDriverNotLoaded, ui::mb::Ok);
    }
    std::uint32_t returned = 0;
    if (!m_system.DeviceIoControl(m_hDevice, driver::IOCTL_ENUM_ADAPTERS, reply,
                                  driver::kEnumReplySize, reply, driver::kEnumReplySize,
                                  &returned)) {
        MessageBoxA(kEnumFailed, ui::mb::Ok);
    }
    char* name = m_discovery.adapterName;
    const bool named = driver::TakeAdapterName(reply, driver::kEnumReplySize, name,
                                               sizeof m_discovery.adapterName);
    if (!named || std::strlen(name) <= driver::kAdapterNamePrefix) {
        FailAndExit(kNoAdapter2000, ui::mb::IconQuestion, kExitNoAdapter);
    }
    // The name from its 5th character on; OpenDeviceByName drops 8 more.
    m_hDevice = OpenDeviceByName(name + (driver::kAdapterNamePrefix - kKernelDevicePrefix));
    if (m_hDevice == sys::kInvalidHandleValue) {
        FailAndExit(kNoAdapter2000, ui::mb::IconQuestion, kExitNoAdapter);
    }
}
