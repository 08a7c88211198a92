#include "image/FindPdaRecord.h"

namespace image {
namespace {

constexpr std::uint16_t kEndRecordLength = 2;
constexpr PDR kEndRecordCode = 0;

}  // namespace

const std::uint8_t* FindPdaRecord(const PdaStore& pda, PDR pdr, std::uint16_t length) {
    std::size_t word = 0;
    // A record needs its length and code words inside the store.
    while (word + 1 < PdaStore::kWords) {
        const std::uint32_t recordLength = pda.Word(word);
        const PDR code = pda.Word(word + 1);
        if (recordLength == kEndRecordLength && code == kEndRecordCode) {
            return nullptr;
        }
        if (code == pdr) {
            // 17 bits at least: a length word of 0x8000 must not match 0.
            const bool exact = 2 * recordLength == static_cast<std::uint32_t>(length) + 2;
            const bool inside = word + 1 + recordLength <= PdaStore::kWords;
            return exact && inside ? pda.bytes + 2 * (word + 2) : nullptr;
        }
        word += recordLength + 1;
    }
    return nullptr;
}

}  // namespace image
