#include "FlashFileReader.h"

#include "FlashLayout.h"
#include "common/ByteOrder.h"
#include "testbed/card/Flash.h"

namespace vcard {

namespace {

constexpr std::size_t kMapSize = card::Flash::kSize / 8;
constexpr std::size_t kFileSize = FLASH_HEADER_SIZE + card::Flash::kSize + kMapSize;

// The first thing that keeps the bytes from being the card's flash file, in
// the order a reader sees them: the magic, the header's fields, the size.
std::string Problem(const std::uint8_t* bytes, std::size_t count, std::uint64_t fileSize) {
    if (count < FLASH_MAGIC_SIZE) {
        return "not a flash file";
    }
    for (std::size_t i = 0; i < FLASH_MAGIC_SIZE; ++i) {
        if (bytes[i] != static_cast<std::uint8_t>(FLASH_MAGIC[i])) {
            return "not a flash file";
        }
    }
    if (count >= FLASH_HEADER_SIZE) {
        const std::uint32_t version = byteorder::Load32Le(bytes + FLASH_VERSION_OFFSET);
        const std::uint32_t flags = byteorder::Load32Le(bytes + FLASH_FLAGS_OFFSET);
        if (version != FLASH_VERSION) {
            return "version " + std::to_string(version) + ", not " + std::to_string(FLASH_VERSION);
        }
        if (byteorder::Load32Le(bytes + FLASH_BASE_OFFSET) != card::Flash::kBase ||
            byteorder::Load32Le(bytes + FLASH_SIZE_OFFSET) != card::Flash::kSize) {
            return "another flash window";
        }
        if ((flags & ~FLASH_FLAG_RUNS_DOWNLOADED) != 0) {
            return "unknown flags " + std::to_string(flags);
        }
    }
    if (fileSize != kFileSize || count < kFileSize) {
        return std::to_string(fileSize) + " bytes, not " + std::to_string(kFileSize);
    }
    return {};
}

}  // namespace

std::size_t FlashFileSize() {
    return kFileSize;
}

FlashFile ParseFlashFile(const std::uint8_t* bytes, std::size_t count, std::uint64_t fileSize) {
    FlashFile flash;
    flash.problem = Problem(bytes, count, fileSize);
    if (!flash.problem.empty()) {
        return flash;
    }
    flash.flags = byteorder::Load32Le(bytes + FLASH_FLAGS_OFFSET);
    const std::uint8_t* contents = bytes + FLASH_HEADER_SIZE;
    flash.contents.assign(contents, contents + card::Flash::kSize);
    const std::uint8_t* map = contents + card::Flash::kSize;
    flash.written.resize(card::Flash::kSize);
    for (std::size_t i = 0; i < card::Flash::kSize; ++i) {
        flash.written[i] = (map[i / 8] >> (i % 8) & 1u) != 0;
    }
    return flash;
}

std::vector<WrittenRange> WrittenRanges(const FlashFile& flash) {
    std::vector<WrittenRange> ranges;
    for (std::size_t i = 0; i < flash.written.size(); ++i) {
        if (!flash.written[i]) {
            continue;
        }
        const auto address = static_cast<std::uint32_t>(card::Flash::kBase + i);
        if (!ranges.empty() && ranges.back().end == address) {
            ranges.back().end = address + 1;
        } else {
            ranges.push_back({address, address + 1});
        }
    }
    return ranges;
}

}  // namespace vcard
