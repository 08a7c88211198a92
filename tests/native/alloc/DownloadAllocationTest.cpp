// The flash download allocates nothing: it runs on the dialog's fixed
// buffers from the first request to the last, whether it succeeds or stops
// at a failure with its boxes. The dialog runs on a window system and a
// Windows that allocate nothing themselves, so that every allocation the
// counter sees between the download's start and its end is the program's.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "CountingAllocator.h"
#include "app/UpdateDialog.h"
#include "bench/host/BareToolkit.h"
#include "bench/host/BareWindows.h"
#include "testbed/card/CardModel.h"

namespace {

using alloc_test::AllocationCount;
using alloc_test::AllocationWindow;

struct DownloadCase {
    const char* name;
    const char* scenario;
    std::uint16_t result;
    std::size_t boxes;
    const char* lastBox;  // nullptr: none
};

std::ostream& operator<<(std::ostream& out, const DownloadCase& c) {
    return out << c.name;
}

const DownloadCase kCases[] = {
    {"whole download", "", 0, 0, nullptr},
    {"data of the third chunk refused", "fault = OID_DOWNLOAD_DATA@3 refuse\n", 1, 2,
     "DeviceIoControl error data.."},
    {"check of the fifth chunk refused", "fault = OID_DOWNLOAD_CHECK@5 nonzero\n", 1, 0, nullptr},
    {"end request refused", "fault = OID_DOWNLOAD_END refuse\n", 1, 2,
     "DeviceIoControl error end.."},
};

// Everything the download needs, made before anything is counted.
struct Host {
    card::CardModel card;
    bench::BareWindows windows{card};
    bench::BareToolkit toolkit;
};

class DownloadAllocation : public ::testing::TestWithParam<DownloadCase> {};

TEST_P(DownloadAllocation, NothingIsAllocatedFromTheFirstRequestToTheLast) {
    const DownloadCase& c = GetParam();
    const auto host = std::make_unique<Host>();
    ASSERT_EQ(host->card.ApplyScenario(c.scenario, std::strlen(c.scenario)), 0);
    const auto dialog = std::make_unique<UpdateDialog>(host->toolkit, host->windows);

    std::uint16_t result = 0xFFFF;
    AllocationCount during{~std::size_t{0}, ~std::size_t{0}};
    std::size_t boxesBefore = 0;
    std::uint32_t requestsBefore = 0;
    host->toolkit.OnMainDialog([&](ui::Dialog&) {
        boxesBefore = host->toolkit.boxes();
        requestsBefore = host->windows.requests();
        const AllocationWindow window;
        result = dialog->DownloadFirmware();
        during = window.Since();
    });
    (void)dialog->DoModal();

    // The download really ran to where the case says.
    EXPECT_EQ(result, c.result);
    EXPECT_GT(host->windows.requests(), requestsBefore);
    EXPECT_EQ(host->card.downloadsEnded(), c.result == 0 ? 1u : 0u);
    EXPECT_EQ(host->toolkit.boxes() - boxesBefore, c.boxes);
    if (c.lastBox != nullptr) {
        EXPECT_STREQ(host->toolkit.lastBoxText(), c.lastBox);
    }
    EXPECT_EQ(during.news, 0u) << "operator new calls inside DownloadFirmware";
    EXPECT_EQ(during.deletes, 0u) << "operator delete calls inside DownloadFirmware";
}

INSTANTIATE_TEST_SUITE_P(Downloads, DownloadAllocation, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::to_string(info.index); });

// The counter itself: an allocation between the two points is seen, so that
// the zero above is not the counter's blindness.
void* volatile g_escaped = nullptr;

TEST(AllocationCounter, SeesOneNewAndOneDeleteBetweenTwoPoints) {
    const AllocationWindow window;
    g_escaped = new std::uint64_t[8];
    delete[] static_cast<std::uint64_t*>(g_escaped);
    const AllocationCount seen = window.Since();
    EXPECT_EQ(seen.news, 1u);
    EXPECT_EQ(seen.deletes, 1u);
}

}  // namespace
