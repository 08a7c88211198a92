// The Windows 2000 enumerate reply, as the driver may answer it: the walk
// that takes the adapter name out of it, over a reply of any size and into
// name buffers of several sizes, and the whole Windows 2000 path of
// OpenAdapter over the 256-byte reply the program hands the driver.
//
// Input: the reply's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "app/UpdateDialog.h"
#include "driver/AdapterName.h"
#include "driver/DriverContract.h"
#include "harness/Check.h"
#include "harness/FuzzedDriver.h"
#include "harness/QuietToolkit.h"

namespace {

// The program's own name buffer, the least that leaves a device name after
// the prefix, and one character.
constexpr std::size_t kNameSizes[] = {driver::AdapterDiscovery::kAdapterNameSize,
                                      driver::kAdapterNamePrefix + 2, 1};
constexpr char kPathStart[] = "\\\\.\\";
constexpr std::size_t kLargestPath = 255;

void TakeNameIntoEachBuffer(std::span<const std::uint8_t> reply) {
    for (const std::size_t size : kNameSizes) {
        // Exactly as large as it says, so that a write past it is caught.
        const auto name = std::make_unique<char[]>(size);
        if (driver::TakeAdapterName(reply.data(), reply.size(), name.get(), size)) {
            FUZZ_CHECK(std::memchr(name.get(), '\0', size) != nullptr);
        }
    }
}

void OpenOnWindows2000(std::span<const std::uint8_t> reply) {
    fuzz::FuzzedDriver driver(sys::kVerPlatformWin32Nt, 5,
                              [&](const fuzz::Request& request, std::uint32_t& returned) {
                                  FUZZ_CHECK(request.code == driver::IOCTL_ENUM_ADAPTERS);
                                  const std::size_t n = std::min(reply.size(), request.out.size());
                                  if (n > 0) {
                                      std::memcpy(request.out.data(), reply.data(), n);
                                  }
                                  returned = static_cast<std::uint32_t>(n);
                                  return true;
                              });
    fuzz::QuietToolkit toolkit;
    const auto dialog = std::make_unique<UpdateDialog>(toolkit, driver);
    bool exited = false;
    try {
        dialog->OpenAdapter();
    } catch (const fuzz::Exited& exit) {
        FUZZ_CHECK(exit.code == 1);
        exited = true;
    }
    const auto& paths = driver.openedPaths();
    FUZZ_CHECK(driver.requests() == 1);
    FUZZ_CHECK(!paths.empty() && paths.front() == driver::kW2kControlPath);
    // Returned: the adapter's own device was opened, by a path of the
    // device name behind the prefix.
    FUZZ_CHECK(exited == (paths.size() == 1));
    for (std::size_t i = 1; i < paths.size(); ++i) {
        FUZZ_CHECK(paths[i].rfind(kPathStart, 0) == 0);
        FUZZ_CHECK(paths[i].size() > sizeof kPathStart - 1);
        FUZZ_CHECK(paths[i].size() <= kLargestPath);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> reply(data, size);
    TakeNameIntoEachBuffer(reply);
    OpenOnWindows2000(reply);
    return 0;
}
