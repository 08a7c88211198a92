// The flash download: the chunks the card sees, the stamp, the end request,
// progress, and a stop at every request that can fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChannelDownload.h"
#include "ImageChunks.h"
#include "image/ImageRecord.h"
#include "support/StreamBuilder.h"

namespace {

using download_test::ChannelDownload;
using download_test::Chunk;
using download_test::DataInStreamOrder;
using download_test::kChunkCount;
using download_test::kImageChunks;
using download_test::Request;

constexpr Chunk kStamp = {0x003F17FE, 1};

std::vector<std::uint32_t> Oids(const std::vector<Request>& requests) {
    std::vector<std::uint32_t> oids;
    for (const Request& request : requests) {
        oids.push_back(request.oid);
    }
    return oids;
}

// initial; address, data, check per chunk and for the stamp; end.
std::vector<std::uint32_t> ExpectedOids(std::size_t chunks) {
    std::vector<std::uint32_t> oids = {driver::OID_DOWNLOAD_INITIAL};
    for (std::size_t i = 0; i < chunks + 1; ++i) {
        oids.insert(oids.end(), {driver::OID_DOWNLOAD_ADDRESS, driver::OID_DOWNLOAD_DATA,
                                 driver::OID_DOWNLOAD_CHECK});
    }
    oids.push_back(driver::OID_DOWNLOAD_END);
    return oids;
}

TEST(DownloadTest, TheImageTravelsInItsEighteenChunksThenTheStampAndTheEnd) {
    ChannelDownload run;
    ASSERT_EQ(run.Run(), 0);
    const std::vector<Request> requests = run.Requests();
    ASSERT_EQ(Oids(requests), ExpectedOids(kChunkCount));
    EXPECT_TRUE(run.Boxes().empty());

    // Every request as the card received it: the set and query codes and the
    // byte counts of the declared lengths.
    for (const Request& request : requests) {
        const bool set = request.oid != driver::OID_DOWNLOAD_CHECK;
        EXPECT_EQ(request.ioControlCode, set ? driver::IOCTL_SET_OID : driver::IOCTL_QUERY_OID);
        EXPECT_EQ(request.inSize, request.length + 8100);
    }
    EXPECT_EQ(requests.front().length, 4u);
    EXPECT_EQ(requests.back().length, 4u);

    const std::vector<std::uint8_t> imageData =
        DataInStreamOrder(image::EmbeddedFirmwareImage().Stream());
    std::vector<std::uint8_t> sent;
    for (std::size_t k = 0; k <= kChunkCount; ++k) {
        SCOPED_TRACE("chunk " + std::to_string(k + 1));
        const Request& address = requests[1 + 3 * k];
        const Request& data = requests[2 + 3 * k];
        const Chunk expected = k < kChunkCount ? kImageChunks[k] : kStamp;
        EXPECT_EQ(address.length, 100u);
        EXPECT_EQ(address.Address(), expected.address);
        EXPECT_EQ(address.Words(), expected.words);
        EXPECT_EQ(std::vector<std::uint8_t>(address.data.begin() + 6, address.data.begin() + 100),
                  std::vector<std::uint8_t>(94, 0))
            << "bytes 6 to 99 of an address request are zero";
        EXPECT_EQ(data.length, 100u) << "the data request declares 100, whatever the chunk's size";
        if (k < kChunkCount) {
            sent.insert(sent.end(), data.data.begin(), data.data.begin() + 2 * expected.words);
        }
    }
    EXPECT_EQ(sent, imageData) << "every data byte once, in stream order";

    std::vector<int> expectedPositions;
    for (int k = 1; k < static_cast<int>(kChunkCount); ++k) {
        expectedPositions.push_back(10 * k);
    }
    expectedPositions.insert(expectedPositions.end(), {170, 180});
    EXPECT_EQ(run.Positions(), expectedPositions);

    // The card's flash then holds the image and the stamp.
    EXPECT_EQ(run.card->downloadsEnded(), 1u);
    const auto stream = image::EmbeddedFirmwareImage().Stream();
    for (auto r = image::FirstImageRecord(stream); r; r = image::NextImageRecord(stream, *r)) {
        for (std::uint32_t i = 0; i < r->DataLength(); ++i) {
            ASSERT_EQ(run.card->flash().Read(r->address + i), stream[r->DataPosition() + i])
                << std::hex << r->address + i;
        }
    }
    EXPECT_EQ(run.card->flash().Read(0x3F17FE), 0xDE);
    EXPECT_EQ(run.card->flash().Read(0x3F17FF), 0xC0);
}

TEST(DownloadTest, TheStampCarriesItsWordBehindTheAddressFields) {
    ChannelDownload run;
    ASSERT_EQ(run.Run(), 0);
    const std::vector<Request> requests = run.Requests();
    const Request& stampData = requests[requests.size() - 3];
    ASSERT_EQ(stampData.oid, driver::OID_DOWNLOAD_DATA);
    const std::vector<std::uint8_t> head(stampData.data.begin(), stampData.data.begin() + 6);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{0xDE, 0xC0, 0x17, 0xFE, 0x00, 0x01}));
    EXPECT_EQ(std::vector<std::uint8_t>(stampData.data.begin() + 6, stampData.data.begin() + 100),
              std::vector<std::uint8_t>(94, 0));
}

TEST(DownloadTest, TheDataAreaIsNotClearedBeforeAChunkIsCopiedIn) {
    ChannelDownload run;
    ASSERT_EQ(run.Run(), 0);
    const std::vector<Request> requests = run.Requests();
    const Request& first = requests[2];   // 4096 bytes
    const Request& second = requests[5];  // 982 bytes
    ASSERT_EQ(first.oid, driver::OID_DOWNLOAD_DATA);
    ASSERT_EQ(second.oid, driver::OID_DOWNLOAD_DATA);
    EXPECT_EQ(std::vector<std::uint8_t>(second.data.begin() + 982, second.data.begin() + 4096),
              std::vector<std::uint8_t>(first.data.begin() + 982, first.data.begin() + 4096));
}

TEST(DownloadTest, OneRecordIsOneLastChunk) {
    image_test::StreamBuilder builder;
    builder.Record(0x3F2000, 16).End();
    ChannelDownload run({}, image::FirmwareImage(builder.bytes()));
    ASSERT_EQ(run.Run(), 0);
    const std::vector<Request> requests = run.Requests();
    ASSERT_EQ(Oids(requests), ExpectedOids(1));
    EXPECT_EQ(requests[1].Address(), 0x3F2000u);
    EXPECT_EQ(requests[1].Words(), 8);
    EXPECT_EQ(run.Positions(), (std::vector<int>{170, 180}));
}

// One request of the download: its OID and occurrence, where it stands in
// the sequence, and what the user sees when it fails.
struct Step {
    std::uint32_t oid;
    std::size_t occurrence;
    std::size_t index;
    const char* message;  // the download's own message for a refused request
    int positionBefore;   // the bar when the request goes out
};

std::vector<Step> EveryStep() {
    std::vector<Step> steps = {
        {driver::OID_DOWNLOAD_INITIAL, 1, 0, "DeviceIoControl error initial..", 0}};
    for (std::size_t k = 0; k <= kChunkCount; ++k) {
        const bool last = k == kChunkCount - 1;
        const bool stamp = k == kChunkCount;
        const int before = static_cast<int>(k < kChunkCount ? 10 * k : 170);
        const char* address = stamp  ? "DeviceIoControl error stamp addr.."
                              : last ? "DeviceIoControl error last addr.."
                                     : "DeviceIoControl error  address..";
        const char* data = stamp  ? "DeviceIoControl error stamp data.."
                           : last ? "DeviceIoControl error last data.."
                                  : "DeviceIoControl error data..";
        const char* check = stamp  ? "DeviceIoControl error stamp check.."
                            : last ? "DeviceIoControl error last check.."
                                   : "DeviceIoControl error data 2..";
        steps.push_back({driver::OID_DOWNLOAD_ADDRESS, k + 1, 1 + 3 * k, address, before});
        steps.push_back({driver::OID_DOWNLOAD_DATA, k + 1, 2 + 3 * k, data, before});
        steps.push_back({driver::OID_DOWNLOAD_CHECK, k + 1, 3 + 3 * k, check, before});
    }
    steps.push_back(
        {driver::OID_DOWNLOAD_END, 1, 4 + 3 * kChunkCount, "DeviceIoControl error end..", 170});
    return steps;
}

std::string OidName(std::uint32_t oid) {
    return driver::FindOid(oid)->name;
}

TEST(DownloadTest, AFailureAtAnyRequestStopsTheDownloadThere) {
    const std::vector<Step> steps = EveryStep();
    ASSERT_EQ(steps.size(), ExpectedOids(kChunkCount).size()) << "the walk covers every request";
    for (const Step& step : steps) {
        const bool check = step.oid == driver::OID_DOWNLOAD_CHECK;
        const std::string fault = OidName(step.oid) + "@" + std::to_string(step.occurrence);
        struct Variant {
            std::string line;
            std::vector<std::string> boxes;
        };
        std::vector<Variant> variants = {
            {"fault = " + fault + " refuse 31",
             check ? std::vector<std::string>{step.message}
                   : std::vector<std::string>{"SetOIDData ERROR:31", step.message}}};
        if (check) {
            // A check the card answers with a non-zero byte 0: no message.
            variants.push_back({"fault = " + fault + " nonzero", {}});
            variants.push_back({"fault = " + fault + " invalid", {step.message}});
        }
        for (const Variant& variant : variants) {
            SCOPED_TRACE(variant.line);
            ChannelDownload run(variant.line);
            ASSERT_EQ(run.scenarioError(), 0);
            EXPECT_EQ(run.Run(), 1);
            const std::vector<Request> requests = run.Requests();
            ASSERT_EQ(requests.size(), step.index + 1) << "nothing sent after the failing request";
            EXPECT_EQ(requests.back().oid, step.oid);
            EXPECT_EQ(run.Boxes(), variant.boxes);
            const std::vector<int> positions = run.Positions();
            EXPECT_EQ(positions.empty() ? 0 : positions.back(), step.positionBefore)
                << "the bar stays where it was";
        }
    }
}

}  // namespace
