// The card information readout over any answers of the driver: the
// firmware version, the driver version and the vendor description queries,
// each failing, refused or answered with any bytes, up to the whole buffer
// the program hands over and without a zero byte anywhere.
//
// Input: three answers in the format of harness/AnswerStream.h, in query
// order; each lands in the data area of the request block.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

#include "driver/CardInformation.h"
#include "driver/DriverChannel.h"
#include "driver/DriverContract.h"
#include "harness/AnswerStream.h"
#include "harness/Check.h"
#include "harness/FuzzedDriver.h"

namespace {

// Counts what the readout tells; a set is never sent.
class CountingView final : public driver::ChannelView, public driver::ReadoutView {
public:
    void OnSetRefused(std::uint32_t, std::uint32_t) override { FUZZ_CHECK(false); }
    void OnVersionQueryRefused(std::uint32_t oid) override {
        FUZZ_CHECK(oid == driver::OID_READ_FIRMWARE_VERSION ||
                   oid == driver::OID_READ_DRIVER_VERSION);
        ++refusals;
    }
    int refusals = 0;
};

// What any answers leave in the readout.
void CheckReadout(const driver::CardInformation& information, const std::uint8_t* dataArea) {
    // Three figures of a byte each, and three of 16 bits.
    FUZZ_CHECK(information.firmware.text.size() <= 2 + 1 + 2 + 2);
    FUZZ_CHECK(information.driver.text.size() <= 4 + 1 + 4 + 4);
    FUZZ_CHECK(information.firmware.number >= 0 && information.firmware.number <= 0xFF * 16 + 0xFF);
    // The description is a text within the data area: it never reaches past
    // it and holds no zero byte.
    const std::string_view description = information.description;
    FUZZ_CHECK(description.empty() ||
               (description.data() >= reinterpret_cast<const char*>(dataArea) &&
                description.data() + description.size() <=
                    reinterpret_cast<const char*>(dataArea) + driver::kDataAreaSize));
    FUZZ_CHECK(description.empty() ||
               std::memchr(description.data(), '\0', description.size()) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::AnswerStream answers(std::span<const std::uint8_t>(data, size));
    fuzz::FuzzedDriver driver(sys::kVerPlatformWin32Nt, 5,
                              [&](const fuzz::Request& request, std::uint32_t& returned) {
                                  FUZZ_CHECK(request.code == driver::IOCTL_QUERY_OID);
                                  return answers.Answer(request, driver::kHeaderSize, returned);
                              });
    CountingView view;
    const auto channel = std::make_unique<driver::DriverChannel>(driver, view);
    const driver::CardInformation information = driver::ReadCardInformation(*channel, view);
    FUZZ_CHECK(driver.requests() == 3);
    // At most the two version refusals, each told once with its query's
    // result; the description fails in silence.
    FUZZ_CHECK(view.refusals <= 2);
    FUZZ_CHECK(view.refusals == !information.firmwareRead + !information.driverRead);
    CheckReadout(information, channel->data());
    return 0;
}
