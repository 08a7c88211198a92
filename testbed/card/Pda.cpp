#include "testbed/card/Pda.h"

#include "common/ByteOrder.h"
#include "testbed/card/BytesAndText.h"

namespace card {

void BuildDefaultPda(std::uint8_t* pda, std::uint32_t seed) {
    FillBytes(pda, 0, kPdaBytes);
    std::size_t word = 0;
    auto put = [&](std::uint16_t value) {
        if (word < kPdaWords) {
            byteorder::Store16Le(pda + 2 * word, value);
        }
        ++word;
    };
    for (const PdaRecordShape& record : kDefaultPdaRecords) {
        put(static_cast<std::uint16_t>(record.dataBytes / 2 + 1));
        put(record.code);
        // A small linear congruential sequence: arbitrary, never constant.
        std::uint32_t state = seed * 2654435761u + record.code;
        for (std::uint16_t i = 0; i < record.dataBytes / 2; ++i) {
            state = state * 1103515245u + 12345u;
            put(static_cast<std::uint16_t>(state >> 8));
        }
    }
    put(2);  // the end record
    put(0);
}

}  // namespace card
