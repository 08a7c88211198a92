#include "MinimalPlugWalk.h"

#include <string.h>

static uint8_t* find_byte(uint8_t* stream, size_t size, uint32_t address) {
    size_t at = 0;
    while (at < size) {
        const unsigned count = stream[at];
        /* The end marker, a count below 5, a record cut off by the end. */
        if (count < 5 || size - at <= count) {
            return NULL;
        }
        /* One load and a byte swap: GCC does not merge the four byte loads. */
        uint32_t first;
        memcpy(&first, stream + at + 1, sizeof first);
        first = __builtin_bswap32(first);
        if (first <= address && address - first < count - 5) {
            return stream + at + 5 + (address - first);
        }
        at += count + 1;
    }
    return NULL;
}

void minimal_plug_walk(uint8_t* stream, size_t size, const struct minimal_plug* plugs,
                       size_t plug_count) {
    for (size_t p = 0; p < plug_count; ++p) {
        for (uint32_t i = 0; i < plugs[p].count; ++i) {
            uint8_t* byte = find_byte(stream, size, plugs[p].address + i);
            if (byte == NULL) {
                break;
            }
            *byte = plugs[p].source[i];
        }
    }
}
