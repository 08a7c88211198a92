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

#include "app/UpdateDialog.h"
#include "driver/DriverContract.h"
#include "harness/AnswerStream.h"
#include "harness/Check.h"
#include "harness/FuzzedDriver.h"
#include "harness/QuietToolkit.h"
#include "support/UpdateDialogProbe.h"

namespace {

// What any answers leave in the readout's fields.
void CheckFields(const UpdateDialogProbe::Fields& f) {
    FUZZ_CHECK(f.updateFirmware == "0.83");
    FUZZ_CHECK(f.currentFirmware == f.firmwareVersion);
    // Three figures of a byte each, and three of 16 bits.
    FUZZ_CHECK(f.firmwareVersion.size() <= 2 + 1 + 2 + 2);
    FUZZ_CHECK(f.driverVersion.size() <= 4 + 1 + 4 + 4);
    FUZZ_CHECK(f.firmwareNumber >= 0 && f.firmwareNumber <= 0xFF * 16 + 0xFF);
    // The description is a text: it never reaches past the data area and
    // holds no zero byte.
    FUZZ_CHECK(f.adapterName.size() <= driver::kDataAreaSize);
    FUZZ_CHECK(std::memchr(f.adapterName.data(), '\0', f.adapterName.size()) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::AnswerStream answers(std::span<const std::uint8_t>(data, size));
    fuzz::FuzzedDriver driver(sys::kVerPlatformWin32Nt, 5,
                              [&](const fuzz::Request& request, std::uint32_t& returned) {
                                  FUZZ_CHECK(request.code == driver::IOCTL_QUERY_OID);
                                  return answers.Answer(request, driver::kHeaderSize, returned);
                              });
    fuzz::QuietToolkit toolkit;
    const auto dialog = std::make_unique<UpdateDialog>(toolkit, driver);
    dialog->ReadCardInformation();
    FUZZ_CHECK(driver.requests() == 3);
    // At most the two version boxes; the description fails in silence.
    FUZZ_CHECK(toolkit.boxes() <= 2);
    CheckFields(UpdateDialogProbe::Read(*dialog));
    return 0;
}
