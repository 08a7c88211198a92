/* The card's scenario as the service key keeps it: the value "Scenario"
   under Parameters, REG_MULTI_SZ, one string per scenario line. */
#ifndef VCARD_SCENARIO_VALUE_H
#define VCARD_SCENARIO_VALUE_H

#include <ddk/wdm.h>

/* Gives the lines as '\n'-ended single-byte text; characters outside
   printable ASCII become '?'. STATUS_OBJECT_NAME_NOT_FOUND: no scenario;
   STATUS_BUFFER_OVERFLOW: longer than the text buffer;
   STATUS_OBJECT_TYPE_MISMATCH: not REG_MULTI_SZ. */
NTSTATUS ReadScenario(PUNICODE_STRING servicePath, char* text, ULONG capacity, ULONG* length);

#endif
