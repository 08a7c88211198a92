/* The layout of flash.bin, the file in which the virtual card driver keeps
   the card's flash (C:\vcard\flash.bin): this header, then the window's
   contents (byte i is the flash at base + i), then its written map (bit
   i % 8 of byte i / 8 set when base + i was written). Numbers
   little-endian. The driver writes it (FlashStore.c); the flash reader
   (FlashFileReader.h) reads it for scripts/virtual-card and the Wine
   tests. Plain C: the driver is C. */
#ifndef VCARD_FLASH_LAYOUT_H
#define VCARD_FLASH_LAYOUT_H

#define FLASH_MAGIC "VCFLASH"
#define FLASH_MAGIC_SIZE 8 /* with its zero */
#define FLASH_VERSION 1u
#define FLASH_VERSION_OFFSET 8
#define FLASH_BASE_OFFSET 12
#define FLASH_SIZE_OFFSET 16
#define FLASH_FLAGS_OFFSET 20
#define FLASH_HEADER_SIZE 24
#define FLASH_FLAG_RUNS_DOWNLOADED 0x1u

#endif
