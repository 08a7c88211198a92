// The build-time converter over any text: it either names a line and what
// it expected, or gives a stream that keeps every promise the program relies
// on without checking it at run time.
//
// Input: the S-record file's text.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "FactsCheck.h"
#include "SrecImage.h"
#include "harness/Check.h"
#include "image/FindImageByte.h"
#include "image/ImageRecord.h"

namespace {

// Lookups go round the first records only, to keep an input's run short.
constexpr std::size_t kLookedUpRecords = 64;

std::size_t LinesOf(std::string_view text) {
    std::size_t lines = 1;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}

void CheckImage(srec::Image& image) {
    const std::span<std::uint8_t> stream(image.stream);
    FUZZ_CHECK(!image.records.empty());
    FUZZ_CHECK(stream.back() == image::kEndMarker);

    // The program's walk sees the converter's records, in file order, and
    // stops at the end marker, the last byte.
    std::size_t index = 0;
    std::size_t dataBytes = 0;
    std::size_t end = 0;
    for (auto r = image::FirstImageRecord(stream); r; r = image::NextImageRecord(stream, *r)) {
        FUZZ_CHECK(index < image.records.size());
        const srec::DataRecord& expected = image.records[index++];
        FUZZ_CHECK(r->address == expected.address && r->DataLength() == expected.length);
        // The download counts 16-bit words.
        FUZZ_CHECK(r->address % 2 == 0 && r->DataLength() % 2 == 0);
        dataBytes += r->DataLength();
        end = r->NextPosition();
    }
    FUZZ_CHECK(index == image.records.size());
    FUZZ_CHECK(end == stream.size() - 1);
    FUZZ_CHECK(dataBytes == image.dataBytes);

    // No address is covered twice: each record's own addresses find it.
    for (std::size_t i = 0; i < image.records.size() && i < kLookedUpRecords; ++i) {
        const srec::DataRecord& r = image.records[i];
        if (r.length == 0) {
            continue;
        }
        for (const std::uint32_t address : {r.address, r.address + (r.length - 1)}) {
            const std::uint8_t* found = image::FindImageByte(stream, address);
            FUZZ_CHECK(found != nullptr);
            const auto record =
                image::ReadImageRecord(stream, static_cast<std::size_t>(found - stream.data()) -
                                                   (address - r.address) - image::kDataOffset);
            FUZZ_CHECK(record && record->address == r.address);
        }
    }

    std::size_t runRecords = 0;
    std::size_t runBytes = 0;
    for (const srec::Run& run : srec::RunsOf(image.records)) {
        FUZZ_CHECK(run.records > 0 && run.end - run.first == run.bytes);
        runRecords += run.records;
        runBytes += run.bytes;
    }
    FUZZ_CHECK(runRecords == image.records.size() && runBytes == image.dataBytes);

    // The facts check reads any image; one that is not the firmware's, as
    // every small input is, is refused with the fact named.
    const auto findings = srec::CheckFacts(image);
    FUZZ_CHECK(image.records.size() == 3338 || !findings.empty());
    for (const std::string& finding : findings) {
        FUZZ_CHECK(finding.find("expected ") != std::string::npos);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    srec::Image image;
    srec::Error error;
    if (!srec::ReadImage(text, image, error)) {
        FUZZ_CHECK(error.line >= 1 && static_cast<std::size_t>(error.line) <= LinesOf(text));
        FUZZ_CHECK(!error.message.empty());
        return 0;
    }
    CheckImage(image);
    return 0;
}
