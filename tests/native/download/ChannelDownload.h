// One download against the simulated card: DownloadFirmware on a channel
// that discovery opened, with its messages shown as the
// main dialog shows them, its progress positions kept, and the requests the
// card received, decoded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/RequestBoxes.h"
#include "common/ByteOrder.h"
#include "download/DownloadFirmware.h"
#include "download/StagingBuffer.h"
#include "driver/AdapterDiscovery.h"
#include "driver/DriverChannel.h"
#include "driver/DriverContract.h"
#include "image/FirmwareImage.h"
#include "support/ProductResources.h"
#include "testbed/card/CardModel.h"
#include "testbed/ui/HeadlessToolkit.h"
#include "testbed/windows/SimulatedWindows.h"
#include "ui/MessageBox.h"

namespace download_test {

// A request as the driver received it.
struct Request {
    std::uint32_t ioControlCode;
    std::uint32_t oid;
    std::uint32_t length;
    std::uint32_t inSize;
    std::vector<std::uint8_t> data;  // the data area as handed over
    bool ok;

    std::uint32_t Address() const { return byteorder::Load32Be(data.data()); }
    std::uint16_t Words() const { return byteorder::Load16Be(data.data() + 4); }
};

class ChannelDownload final : private download::DownloadView {
public:
    explicit ChannelDownload(std::string_view scenario = {},
                             image::FirmwareImage image = image::EmbeddedFirmwareImage())
        : m_image(image) {
        if (!scenario.empty()) {
            m_scenarioError = windows->ApplyScenario(scenario);
        }
        struct : driver::DiscoveryView {
            void ShowDiscoveryMessage(const char*, driver::MessageStyle,
                                      driver::BoxOwner) override {}
        } quiet;
        driver::AdapterDiscovery discovery{};
        m_opened = driver::OpenAdapter(*windows, m_channel, discovery, quiet).opened();
        m_firstDownloadCall = windows->calls().size();
    }

    int scenarioError() const { return m_scenarioError; }

    std::uint16_t Run() {
        EXPECT_TRUE(m_opened) << "discovery did not open the channel\n" << windows->TraceText();
        return download::DownloadFirmware(m_channel, m_image.Stream(), *m_staging, *this);
    }

    // The requests of the download, in order.
    std::vector<Request> Requests() const {
        std::vector<Request> requests;
        const auto& calls = windows->calls();
        for (std::size_t i = m_firstDownloadCall; i < calls.size(); ++i) {
            const sim::Call& call = calls[i];
            if (call.api != sim::Api::DeviceIoControl) {
                continue;
            }
            Request request{};
            request.ioControlCode = call.code;
            request.inSize = call.inSize;
            request.ok = call.ok;
            request.oid = byteorder::Load32Le(call.input.data() + driver::kOidOffset);
            request.length = byteorder::Load32Le(call.input.data() + driver::kLengthOffset);
            request.data.assign(call.input.begin() + driver::kHeaderSize, call.input.end());
            requests.push_back(std::move(request));
        }
        return requests;
    }

    // The texts of the boxes, the channel's and the download's, in order.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : toolkit->boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    // The progress positions the download set.
    const std::vector<int>& Positions() const { return m_positions; }

    std::unique_ptr<card::CardModel> card = std::make_unique<card::CardModel>();
    std::unique_ptr<sim::SimulatedWindows> windows = std::make_unique<sim::SimulatedWindows>(*card);
    std::unique_ptr<ui::headless::HeadlessToolkit> toolkit =
        std::make_unique<ui::headless::HeadlessToolkit>(support::ProductResources());

private:
    // As the main dialog shows them: in the library's box with OK.
    void ShowDownloadMessage(const char* text) override {
        ui::AfxMessageBox(*toolkit, text, ui::mb::Ok, 0);
    }
    void SetProgress(int position) override { m_positions.push_back(position); }

    image::FirmwareImage m_image;
    // The channel's box of a refused set, as the main dialog shows it.
    RequestBoxes m_requestBoxes{*toolkit};
    driver::DriverChannel m_channel{*windows, m_requestBoxes};
    std::unique_ptr<download::StagingBuffer> m_staging =
        std::make_unique<download::StagingBuffer>();
    int m_scenarioError = 0;
    bool m_opened = false;
    std::size_t m_firstDownloadCall = 0;
    std::vector<int> m_positions;
};

}  // namespace download_test
