// The simulated Windows where its rules decide what the program sees: the
// METHOD_BUFFERED copy-back, failures that leave the caller's count alone,
// devices per family, versions and the process exit.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "driver/DriverContract.h"
#include "testbed/card/CardModel.h"
#include "testbed/windows/SimulatedWindows.h"

namespace {

using card::Device;
using sim::Api;

constexpr std::uint32_t kReadWrite = sys::kGenericRead | sys::kGenericWrite;
constexpr std::uint8_t kUntouched = 0xCC;
constexpr std::uint32_t kCountUntouched = 0x12345678u;

class SimulatedWindowsTest : public testing::Test {
protected:
    sys::Handle Open(const char* path) {
        return windows.CreateFileA(path, kReadWrite, 0, sys::kOpenExisting,
                                   sys::kFileFlagOverlapped);
    }
    void UseWindows(const char* name) { windows.SetVersion(*sim::FindWindowsVersion(name)); }

    card::CardModel card;
    sim::SimulatedWindows windows{card};
};

// A query sent with only its 8-byte header as input and a larger output:
// the driver sees zeros behind the input, and only the bytes it returns
// (header and declared length) reach the caller; the rest stays as it was.
TEST_F(SimulatedWindowsTest, BufferedRequestCopiesBackOnlyTheReturnedBytes) {
    const sys::Handle nt = Open("\\\\.\\prt11nt");
    ASSERT_NE(nt, sys::kInvalidHandleValue);
    std::array<std::uint8_t, driver::kHeaderSize> in{};
    const std::uint32_t length = 100;
    for (std::size_t i = 0; i < 4; ++i) {
        in[driver::kOidOffset + i] =
            static_cast<std::uint8_t>(driver::OID_READ_FIRMWARE_VERSION >> (8 * i));
        in[driver::kLengthOffset + i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    std::array<std::uint8_t, 300> out;
    out.fill(kUntouched);
    std::uint32_t returned = kCountUntouched;

    ASSERT_TRUE(windows.DeviceIoControl(nt, driver::IOCTL_QUERY_OID, in.data(), in.size(),
                                        out.data(), out.size(), &returned));

    const std::uint32_t answered = driver::kHeaderSize + length;
    EXPECT_EQ(returned, answered);
    EXPECT_EQ(std::memcmp(out.data(), in.data(), in.size()), 0);
    const auto& answer = card.settings().firmwareAnswer;
    const std::size_t answerLength = card.settings().firmwareAnswerLength;
    EXPECT_EQ(std::memcmp(out.data() + driver::kHeaderSize, answer, answerLength), 0);
    for (std::size_t i = driver::kHeaderSize + answerLength; i < answered; ++i) {
        ASSERT_EQ(out[i], 0) << "byte " << i << " was not zeroed in the system buffer";
    }
    for (std::size_t i = answered; i < out.size(); ++i) {
        ASSERT_EQ(out[i], kUntouched) << "byte " << i << " was copied back";
    }
}

TEST_F(SimulatedWindowsTest, FailedRequestLeavesCountAndOutputAlone) {
    card.settings().enumRefused = true;
    card.settings().refuseError = 1167;
    const sys::Handle control = Open("\\\\.\\prt11w2k");
    std::array<std::uint8_t, driver::kEnumReplySize> reply;
    reply.fill(kUntouched);
    std::uint32_t returned = kCountUntouched;

    EXPECT_FALSE(windows.DeviceIoControl(control, driver::IOCTL_ENUM_ADAPTERS, reply.data(),
                                         reply.size(), reply.data(), reply.size(), &returned));

    EXPECT_EQ(returned, kCountUntouched);
    EXPECT_EQ(windows.GetLastError(), 1167u);
    for (std::uint8_t byte : reply) {
        ASSERT_EQ(byte, kUntouched);
    }
}

TEST_F(SimulatedWindowsTest, RequestOnAHandleThatIsNoDeviceFailsWithError6) {
    sys::RegKey key = 0;
    ASSERT_EQ(windows.RegOpenKeyExA(sys::kHkeyLocalMachine, "System", 0, sys::kKeyRead, &key), 0);
    struct Case {
        const char* what;
        sys::Handle handle;
    };
    const Case cases[] = {
        {"INVALID_HANDLE_VALUE", sys::kInvalidHandleValue},
        {"a registry key", key},
        {"a handle never opened", 0x4242},
        {"zero", 0},
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, driver::kEnumReplySize> reply{};
        std::uint32_t returned = kCountUntouched;
        EXPECT_FALSE(windows.DeviceIoControl(c.handle, driver::IOCTL_ENUM_ADAPTERS, reply.data(),
                                             reply.size(), reply.data(), reply.size(), &returned))
            << c.what;
        EXPECT_EQ(windows.GetLastError(), sys::kErrorInvalidHandle) << c.what;
        EXPECT_EQ(returned, kCountUntouched) << c.what;
    }
}

// On Windows 9x the VxD answers in the caller's block and its count comes
// back as it is, far larger than any buffer.
TEST_F(SimulatedWindowsTest, VxdCountComesBackAsItIs) {
    UseWindows("win98");
    const sys::Handle vxd = windows.CreateFileA("\\\\.\\prt119x.vxd", 0, 0, sys::kOpenExisting,
                                                sys::kFileFlagDeleteOnClose);
    ASSERT_NE(vxd, sys::kInvalidHandleValue);
    std::array<std::uint8_t, driver::kDriverRequestSize> block{};
    std::memcpy(block.data() + driver::kHeaderSize, card.settings().bindKey, 5);
    std::uint32_t returned = 0;

    ASSERT_TRUE(windows.DeviceIoControl(vxd, driver::IOCTL_BIND_ADAPTER, block.data(), block.size(),
                                        block.data(), block.size(), &returned));

    EXPECT_EQ(returned, driver::ADAPTER_BOUND);
    const sim::Call call = windows.CallsTo(Api::DeviceIoControl).at(0);
    EXPECT_TRUE(call.sameBuffer);
    EXPECT_EQ(call.returned, driver::ADAPTER_BOUND);
    EXPECT_EQ(call.input.size(), driver::kDriverRequestSize);
}

TEST_F(SimulatedWindowsTest, DevicesExistPerFamilyAndSetting) {
    struct Case {
        const char* windowsName;
        const char* path;
        const char* absentKey;  // a scenario line that removes a device, or ""
        bool opens;
    };
    const Case cases[] = {
        {"win98", "\\\\.\\prt119x.vxd", "", true},
        {"win98", "\\\\.\\PRT119X.VXD", "", true},
        {"win98", "\\\\.\\prt11nt", "", false},
        {"win98", "\\\\.\\prt11w2k", "", false},
        {"win98", "\\\\.\\prt119x.vxd", "vxd = absent", false},
        {"nt40", "\\\\.\\prt11nt", "", true},
        {"nt40", "\\\\.\\prt119x.vxd", "", false},
        {"nt40", "\\\\.\\prt11nt", "nt_device = absent", false},
        {"win2k", "\\\\.\\prt11w2k", "", true},
        {"win2k", "\\\\.\\Adapter7", "", true},
        {"win2k", "\\\\.\\Adapter", "", false},
        {"win2k", "\\\\.\\Adapter7x", "", false},
        {"win2k", "\\\\.\\prt11w2k", "w2k_control = absent", false},
        {"win2k", "\\\\.\\Adapter7", "w2k_adapter = absent", false},
        {"win10", "\\\\.\\prt11w2k", "", true},
    };
    for (const Case& c : cases) {
        auto caseCard = std::make_unique<card::CardModel>();
        std::strcpy(caseCard->settings().adapterDevice, "Adapter7");
        sim::SimulatedWindows host(*caseCard);
        host.SetVersion(*sim::FindWindowsVersion(c.windowsName));
        ASSERT_EQ(host.ApplyScenario(c.absentKey), 0);
        const sys::Handle handle = host.CreateFileA(c.path, kReadWrite, 0, sys::kOpenExisting, 0);
        const std::string what = std::string(c.windowsName) + " " + c.path + " " + c.absentKey;
        EXPECT_EQ(handle != sys::kInvalidHandleValue, c.opens) << what;
        if (!c.opens) {
            EXPECT_EQ(host.GetLastError(), sys::kErrorFileNotFound) << what;
        }
    }
}

TEST_F(SimulatedWindowsTest, LastErrorAfterASuccessfulOpenIsSettable) {
    UseWindows("win98");
    windows.SetLastError(5);
    EXPECT_NE(windows.CreateFileA("\\\\.\\prt119x.vxd", 0, 0, sys::kOpenExisting, 0),
              sys::kInvalidHandleValue);
    EXPECT_EQ(windows.GetLastError(), 0u);

    windows.SetOpenError(Device::Vxd, sys::kErrorAlreadyExists);
    EXPECT_NE(windows.CreateFileA("\\\\.\\prt119x.vxd", 0, 0, sys::kOpenExisting, 0),
              sys::kInvalidHandleValue);
    EXPECT_EQ(windows.GetLastError(), sys::kErrorAlreadyExists);
}

TEST_F(SimulatedWindowsTest, VersionsAreThoseWineReports) {
    struct Case {
        const char* scenario;
        std::uint32_t platformId, major, minor;
    };
    const Case cases[] = {
        {"", 2, 5, 0},  // Windows 2000 unless told otherwise
        {"windows = win98", 1, 4, 10},
        {"windows = nt40", 2, 4, 0},
        {"windows = win2k", 2, 5, 0},
        {"windows = winxp", 2, 5, 1},
        {"windows = win10", 2, 6, 2},
    };
    for (const Case& c : cases) {
        auto caseCard = std::make_unique<card::CardModel>();
        sim::SimulatedWindows host(*caseCard);
        ASSERT_EQ(host.ApplyScenario(c.scenario), 0) << c.scenario;
        sys::OsVersionInfo info{};
        info.dwOSVersionInfoSize = sys::kOsVersionInfoSize;
        ASSERT_TRUE(host.GetVersionExA(info));
        EXPECT_EQ(info.dwPlatformId, c.platformId) << c.scenario;
        EXPECT_EQ(info.dwMajorVersion, c.major) << c.scenario;
        EXPECT_EQ(info.dwMinorVersion, c.minor) << c.scenario;
    }
}

TEST_F(SimulatedWindowsTest, VersionRecordWithoutItsSizeIsRefused) {
    sys::OsVersionInfo info{};
    EXPECT_FALSE(windows.GetVersionExA(info));
    EXPECT_EQ(info.dwPlatformId, 0u);
    EXPECT_EQ(windows.GetLastError(), sys::kErrorInsufficientBuffer);
}

TEST_F(SimulatedWindowsTest, ScenarioReportsItsFirstBadLine) {
    struct Case {
        const char* scenario;
        int badLine;
    };
    const Case cases[] = {
        {"windows = win98\nvxd = absent\n", 0},
        {"# host\n\nwindows = win95\n", 3},
        {"windows = Win98\n", 1},
        {"vxd = absent\nwindows = win2k\nbind_match = maybe\n", 3},
        // As scripts/virtual-card setup: the host's version is judged before
        // the card sees a line.
        {"bind_match = maybe\nwindows = dos\n", 2},
    };
    for (const Case& c : cases) {
        auto caseCard = std::make_unique<card::CardModel>();
        sim::SimulatedWindows host(*caseCard);
        EXPECT_EQ(host.ApplyScenario(c.scenario), c.badLine) << c.scenario;
    }
}

// A card line with a mistake sets up nothing of the scenario, the host's
// lines before it neither, and is named in the driver's words.
TEST_F(SimulatedWindowsTest, ScenarioWithAMistakeSetsUpNothing) {
    auto caseCard = std::make_unique<card::CardModel>();
    sim::SimulatedWindows host(*caseCard);
    EXPECT_EQ(host.ApplyScenario("windows = win98\nvxd = absent\nbind_mach = refuse\n"), 3);
    EXPECT_EQ(host.scenarioError(),
              "scenario: not taken: line 3: bind_mach: no such key; the nearest is bind_match");
    sys::OsVersionInfo info{};
    info.dwOSVersionInfoSize = sys::kOsVersionInfoSize;
    ASSERT_TRUE(host.GetVersionExA(info));
    EXPECT_EQ(info.dwPlatformId, sys::kVerPlatformWin32Nt);
    EXPECT_TRUE(caseCard->settings().DevicePresent(card::Device::Vxd));
}

// The scenario files the tests share load without a bad line.
TEST_F(SimulatedWindowsTest, ScenarioFilesLoad) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(STAFWUPD_SCENARIO_DIR)) {
        if (entry.path().extension() != ".scn") {
            continue;
        }
        ++files;
        auto caseCard = std::make_unique<card::CardModel>();
        sim::SimulatedWindows host(*caseCard);
        EXPECT_EQ(host.LoadScenario(entry.path().string()), 0) << entry.path();
    }
    EXPECT_GT(files, 0);
    EXPECT_EQ(windows.LoadScenario(std::string(STAFWUPD_SCENARIO_DIR) + "/missing.scn"), -1);
}

TEST_F(SimulatedWindowsTest, ExitEndsTheCallWithItsCode) {
    try {
        windows.ExitProcess(1);
        FAIL() << "ExitProcess returned";
    } catch (const sim::ProcessExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    ASSERT_EQ(windows.calls().size(), 1u);
    EXPECT_EQ(windows.calls().back().api, Api::ExitProcess);
    EXPECT_EQ(windows.calls().back().code, 1u);
}

}  // namespace
