/* The NTSTATUS with which a request fails so that the caller's
   GetLastError gives the card's Win32 error code. */
#ifndef VCARD_ERROR_STATUS_H
#define VCARD_ERROR_STATUS_H

#include <ddk/wdm.h>

NTSTATUS StatusFromWin32Error(ULONG error);

#endif
