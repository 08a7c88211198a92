// One download against the simulated card: the main dialog running on the
// headless window system over the simulated Windows, DownloadFirmware called
// from inside it, and the requests the card received, decoded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/UpdateDialog.h"
#include "common/ByteOrder.h"
#include "driver/DriverContract.h"
#include "image/FirmwareImage.h"
#include "res/resource.h"
#include "support/ProductResources.h"
#include "testbed/card/CardModel.h"
#include "testbed/ui/HeadlessToolkit.h"
#include "testbed/windows/SimulatedWindows.h"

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

class DownloadRun {
public:
    explicit DownloadRun(std::string_view scenario = {},
                         image::FirmwareImage image = image::EmbeddedFirmwareImage())
        : m_dialog(std::make_unique<UpdateDialog>(*toolkit, *windows, image)) {
        if (!scenario.empty()) {
            m_scenarioError = windows->ApplyScenario(scenario);
        }
    }

    int scenarioError() const { return m_scenarioError; }

    // Opens the main dialog, downloads from inside it, closes it.
    std::uint16_t Run() {
        std::uint16_t result = 0xFFFF;
        toolkit->NextDialog(IDD_UPDATE_DIALOG)
            .Call([&](ui::headless::HeadlessToolkit&, ui::WindowHandle) {
                m_firstDownloadCall = windows->calls().size();
                m_firstDownloadBox = toolkit->boxes().size();
                m_firstDownloadProgress = toolkit->progress().size();
                result = m_dialog->DownloadFirmware();
            })
            .Click(IDC_CLOSE);
        (void)m_dialog->DoModal();
        return result;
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

    // The texts of the boxes the download showed.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (std::size_t i = m_firstDownloadBox; i < toolkit->boxes().size(); ++i) {
            texts.push_back(toolkit->boxes()[i].text);
        }
        return texts;
    }

    // The progress positions the download set.
    std::vector<int> Positions() const {
        std::vector<int> positions;
        for (std::size_t i = m_firstDownloadProgress; i < toolkit->progress().size(); ++i) {
            const auto& record = toolkit->progress()[i];
            if (record.message == ui::pbm::SetPos) {
                positions.push_back(static_cast<int>(record.wParam));
            }
        }
        return positions;
    }

    std::unique_ptr<card::CardModel> card = std::make_unique<card::CardModel>();
    std::unique_ptr<sim::SimulatedWindows> windows = std::make_unique<sim::SimulatedWindows>(*card);
    std::unique_ptr<ui::headless::HeadlessToolkit> toolkit =
        std::make_unique<ui::headless::HeadlessToolkit>(support::ProductResources());

private:
    std::unique_ptr<UpdateDialog> m_dialog;
    int m_scenarioError = 0;
    std::size_t m_firstDownloadCall = 0;
    std::size_t m_firstDownloadBox = 0;
    std::size_t m_firstDownloadProgress = 0;
};

}  // namespace download_test
