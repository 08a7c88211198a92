// The Windows version decides the path: 9x by platform, 2000 for every 5.x,
// the NT 4.0 line for every other major version.
#include <string>
#include <vector>

#include "OpenAdapterFixture.h"

namespace driver_test {
namespace {

enum class Path { Win9x, Win2000, Nt4 };

TEST(ChoiceOfPathTest, VersionDecidesThePath) {
    struct Case {
        std::uint32_t platformId, major, minor;
        Path path;
    };
    const Case cases[] = {
        {1, 4, 0, Path::Win9x},   {1, 4, 10, Path::Win9x},  {1, 4, 90, Path::Win9x},
        {2, 5, 0, Path::Win2000}, {2, 5, 1, Path::Win2000}, {2, 5, 2, Path::Win2000},
        {2, 3, 51, Path::Nt4},    {2, 4, 0, Path::Nt4},     {2, 6, 2, Path::Nt4},
        {2, 10, 0, Path::Nt4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.platformId) + " " + std::to_string(c.major) + "." +
                     std::to_string(c.minor));
        Host host("win2k");
        host.windows->SetVersion(c.platformId, c.major, c.minor);

        const bool opened = host.RunOpenAdapter();

        EXPECT_TRUE(opened) << host.windows->TraceText();
        const auto versions = host.windows->CallsTo(sim::Api::GetVersionExA);
        ASSERT_EQ(versions.size(), 1u);
        EXPECT_EQ(versions[0].code, sys::kOsVersionInfoSize);
        const std::vector<std::string> paths = host.OpenedPaths();
        ASSERT_FALSE(paths.empty());
        switch (c.path) {
            case Path::Win9x:
                EXPECT_EQ(paths[0], "\\\\.\\prt119x.vxd");
                break;
            case Path::Win2000:
                EXPECT_EQ(paths[0], "\\\\.\\prt11w2k");
                EXPECT_EQ(host.Requests(driver::IOCTL_ENUM_ADAPTERS).size(), 1u);
                break;
            case Path::Nt4: {
                EXPECT_EQ(paths, std::vector<std::string>{"\\\\.\\prt11nt"});
                EXPECT_TRUE(host.windows->CallsTo(sim::Api::DeviceIoControl).empty())
                    << "nothing is sent on the NT 4.0 path";
                const auto opens = host.windows->CallsTo(sim::Api::CreateFileA);
                EXPECT_EQ(opens[0].access, sys::kGenericRead | sys::kGenericWrite);
                EXPECT_EQ(opens[0].flags, sys::kFileFlagOverlapped);
                EXPECT_EQ(host.Channel(), opens[0].result);
                break;
            }
        }
    }
}

TEST(ChoiceOfPathTest, NtDeviceMissing) {
    Host host("nt40");
    ASSERT_EQ(host.windows->ApplyScenario("nt_device = absent"), 0);

    EXPECT_FALSE(host.RunOpenAdapter());

    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_EQ(host.messages()[0].text, kNoAdapterNt4);
    EXPECT_EQ(host.messages()[0].style, driver::MessageStyle::IconQuestion);
    EXPECT_TRUE(host.windows->CallsTo(sim::Api::DeviceIoControl).empty());
}

}  // namespace
}  // namespace driver_test
