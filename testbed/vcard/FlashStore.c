#include "FlashStore.h"

#include "CardGlue.h"
#include "FlashLayout.h"
#include "KernelFiles.h"
#include "VcardPaths.h"

/* The header, the contents, the written map. */
#define FLASH_PART_COUNT 3

static UCHAR g_header[FLASH_HEADER_SIZE];
/* The card's change count that the file holds. */
static uint32_t g_savedChanges;

static void Store32(UCHAR* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = (UCHAR)(value >> (8 * i));
    }
}

static uint32_t Load32(const UCHAR* at) {
    return (uint32_t)at[0] | (uint32_t)at[1] << 8 | (uint32_t)at[2] << 16 | (uint32_t)at[3] << 24;
}

static void DescribeParts(const VcardFlashView* flash, FilePart* parts) {
    parts[0].bytes = g_header;
    parts[0].length = FLASH_HEADER_SIZE;
    parts[1].bytes = flash->contents;
    parts[1].length = flash->size;
    parts[2].bytes = flash->writtenMap;
    parts[2].length = flash->size / 8;
}

static ULONGLONG FileSizeOf(const VcardFlashView* flash) {
    return (ULONGLONG)FLASH_HEADER_SIZE + flash->size + flash->size / 8;
}

static uint32_t WrittenBytes(const VcardFlashView* flash) {
    uint32_t count = 0;
    for (uint32_t i = 0; i < flash->size / 8; ++i) {
        for (UCHAR bits = flash->writtenMap[i]; bits != 0; bits &= (UCHAR)(bits - 1)) {
            ++count;
        }
    }
    return count;
}

/* What keeps a file that was read whole from being this card's flash, or
   NULL. */
static const char* HeaderProblem(const VcardFlashView* flash) {
    for (int i = 0; i < FLASH_MAGIC_SIZE; ++i) {
        if (g_header[i] != (UCHAR)FLASH_MAGIC[i]) {
            return "not a flash file";
        }
    }
    if (Load32(g_header + FLASH_VERSION_OFFSET) != FLASH_VERSION) {
        return "another version";
    }
    if (Load32(g_header + FLASH_BASE_OFFSET) != flash->base ||
        Load32(g_header + FLASH_SIZE_OFFSET) != flash->size) {
        return "another flash window";
    }
    if ((Load32(g_header + FLASH_FLAGS_OFFSET) & ~FLASH_FLAG_RUNS_DOWNLOADED) != 0) {
        return "unknown flags";
    }
    return NULL;
}

void FlashStoreLoad(Text* status) {
    const VcardFlashView flash = VcardFlash();
    FilePart parts[FLASH_PART_COUNT];
    DescribeParts(&flash, parts);
    ULONGLONG size = 0;
    const NTSTATUS read = FileReadParts(VCARD_FLASH_PATH, parts, FLASH_PART_COUNT, &size);
    g_savedChanges = VcardNonVolatileChanges();
    if (read == STATUS_OBJECT_NAME_NOT_FOUND) {
        VcardEraseFlash();
        TextAppend(status, "flash: blank, no C:\\vcard\\flash.bin\n");
        return;
    }
    const char* problem = NULL;
    if (!NT_SUCCESS(read) && read != STATUS_END_OF_FILE) {
        problem = "not read";
    } else if (size != FileSizeOf(&flash)) {
        problem = "not the size of the flash";
    } else {
        problem = HeaderProblem(&flash);
    }
    if (problem != NULL) {
        /* Part of it may be in the card already. */
        VcardEraseFlash();
        TextAppend(status, "flash: C:\\vcard\\flash.bin not taken (");
        TextAppend(status, problem);
        TextAppend(status, "), blank\n");
        return;
    }
    const int runs = (Load32(g_header + FLASH_FLAGS_OFFSET) & FLASH_FLAG_RUNS_DOWNLOADED) != 0;
    VcardSetRunsDownloadedFirmware(runs);
    TextAppend(status, "flash: loaded, ");
    TextAppendDecimal(status, WrittenBytes(&flash));
    TextAppend(status, runs ? " bytes written, runs the downloaded firmware\n"
                            : " bytes written, runs its own firmware\n");
}

NTSTATUS FlashStoreSaveIfChanged(void) {
    const uint32_t changes = VcardNonVolatileChanges();
    if (changes == g_savedChanges) {
        return STATUS_SUCCESS;
    }
    const VcardFlashView flash = VcardFlash();
    for (int i = 0; i < FLASH_MAGIC_SIZE; ++i) {
        g_header[i] = (UCHAR)FLASH_MAGIC[i];
    }
    Store32(g_header + FLASH_VERSION_OFFSET, FLASH_VERSION);
    Store32(g_header + FLASH_BASE_OFFSET, flash.base);
    Store32(g_header + FLASH_SIZE_OFFSET, flash.size);
    Store32(g_header + FLASH_FLAGS_OFFSET,
            VcardRunsDownloadedFirmware() ? FLASH_FLAG_RUNS_DOWNLOADED : 0u);
    FilePart parts[FLASH_PART_COUNT];
    DescribeParts(&flash, parts);
    const NTSTATUS status =
        FileReplaceByRename(VCARD_FLASH_PATH, VCARD_FLASH_NEW_PATH, parts, FLASH_PART_COUNT);
    if (NT_SUCCESS(status)) {
        g_savedChanges = changes;
    }
    return status;
}
