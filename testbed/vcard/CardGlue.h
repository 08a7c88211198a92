/* The card model as the driver's C part sees it: one card, global to the
   driver, behind plain C functions. */
#ifndef VCARD_CARD_GLUE_H
#define VCARD_CARD_GLUE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The card's devices, numbered as the model numbers them. */
enum VcardDevice {
    VCARD_DEVICE_VXD = 0,
    VCARD_DEVICE_NT = 1,
    VCARD_DEVICE_W2K_CONTROL = 2,
    VCARD_DEVICE_W2K_ADAPTER = 3,
    VCARD_DEVICE_COUNT = 4
};

typedef struct VcardReply {
    int ok;
    uint32_t error; /* Win32 error code of a failure */
    uint32_t returned;
} VcardReply;

/* Applies scenario lines to the card, all of them or none; answers the
   number of the first line not taken, which *mistake names in the card
   model's words ("line N: KEY: ..."), or 0. */
int VcardApplyScenario(const char* text, size_t length, const char** mistake);

int VcardDevicePresent(int device);
const char* VcardDeviceName(int device);
/* The adapter device's name, as the enumerate reply gives it after its
   prefix. */
const char* VcardAdapterDevice(void);
/* How long the card takes to answer the request it answered last, in
   milliseconds: the driver waits this long before completing it. */
uint32_t VcardRequestDelayMs(void);

/* The card's non-volatile state, as the driver keeps it in a file: the
   flash window (its base address and size), its contents and the map of
   written bytes (bit i % 8 of byte i / 8 for the byte at base + i). */
typedef struct VcardFlashView {
    uint32_t base;
    uint32_t size;
    uint8_t* contents;   /* size bytes */
    uint8_t* writtenMap; /* size / 8 bytes */
} VcardFlashView;

VcardFlashView VcardFlash(void);
int VcardRunsDownloadedFirmware(void);
void VcardSetRunsDownloadedFirmware(int runs);
/* Moves whenever the flash or the running flag changed. */
uint32_t VcardNonVolatileChanges(void);
/* A blank flash, running the card's own firmware. */
void VcardEraseFlash(void);

/* The number the next trace line carries. */
void VcardSetNextSequence(size_t sequence);

/* One request: the buffer holds inSize input bytes and has room for
   capacity bytes. The trace line of the request, '\n'-ended, goes to line;
   its length to *lineLength. */
VcardReply VcardRequest(int device, uint32_t ioControlCode, uint8_t* buffer, uint32_t inSize,
                        uint32_t outSize, uint32_t capacity, char* line, size_t lineCapacity,
                        size_t* lineLength);

#ifdef __cplusplus
}
#endif

#endif
