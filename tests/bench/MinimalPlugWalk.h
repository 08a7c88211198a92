/* Plugging as the least a byte-by-byte walk must do, in plain C: what the
 * program's plugging is compared with. */
#ifndef MINIMAL_PLUG_WALK_H
#define MINIMAL_PLUG_WALK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct minimal_plug {
    uint32_t address;
    uint16_t count;
    const uint8_t* source;
};

/* Each plug in turn, each of its bytes found by a walk of the records from
 * the first; a plug stops at the first byte that no record covers. */
void minimal_plug_walk(uint8_t* stream, size_t size, const struct minimal_plug* plugs,
                       size_t plug_count);

#ifdef __cplusplus
}
#endif

#endif
