#include "ErrorStatus.h"

typedef struct ErrorStatus {
    ULONG error;
    NTSTATUS status;
} ErrorStatus;

/* The card's usual refusals, as a real driver reports them; the system
   maps each status back to its code. */
static const ErrorStatus kErrorStatuses[] = {
    {1, STATUS_INVALID_DEVICE_REQUEST}, /* ERROR_INVALID_FUNCTION */
    {31, STATUS_UNSUCCESSFUL},          /* ERROR_GEN_FAILURE */
    {50, STATUS_NOT_SUPPORTED},         /* ERROR_NOT_SUPPORTED */
    {87, STATUS_INVALID_PARAMETER},     /* ERROR_INVALID_PARAMETER */
    {122, STATUS_BUFFER_TOO_SMALL},     /* ERROR_INSUFFICIENT_BUFFER */
};

/* An error status of the Win32 facility carries any other code: the
   system hands its low 16 bits to GetLastError. */
#define VCARD_FACILITY_WIN32_ERROR 0xC0070000u

NTSTATUS StatusFromWin32Error(ULONG error) {
    for (ULONG i = 0; i < sizeof kErrorStatuses / sizeof kErrorStatuses[0]; ++i) {
        if (kErrorStatuses[i].error == error) {
            return kErrorStatuses[i].status;
        }
    }
    if (error != 0 && error <= 0xFFFF) {
        return (NTSTATUS)(VCARD_FACILITY_WIN32_ERROR | error);
    }
    /* A failure must stay a failure, whatever its code. */
    return STATUS_UNSUCCESSFUL;
}
