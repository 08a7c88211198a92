/* The card's flash and whether it runs the downloaded firmware, kept in
   C:\vcard\flash.bin so that they outlive the Wine session, as a card's
   flash outlives power. The layout is in docs/virtual-card.md. */
#ifndef VCARD_FLASH_STORE_H
#define VCARD_FLASH_STORE_H

#include <ddk/wdm.h>

#include "Text.h"

/* Gives the card the kept flash, or a blank one when there is none or it
   is not one of ours; says which in one status line. */
void FlashStoreLoad(Text* status);
/* Saves the flash when it changed since the last save or load; a failed
   save is tried again after the next request. Under the card lock. */
NTSTATUS FlashStoreSaveIfChanged(void);

#endif
