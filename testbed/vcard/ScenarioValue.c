#include "ScenarioValue.h"

/* Room for the whole value: a scenario of a few hundred lines. */
#define VCARD_SCENARIO_VALUE_BYTES (64 * 1024)

static UCHAR g_value[sizeof(KEY_VALUE_PARTIAL_INFORMATION) + VCARD_SCENARIO_VALUE_BYTES];

static NTSTATUS OpenKey(HANDLE root, PUNICODE_STRING name, HANDLE* key) {
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, name, OBJ_CASE_INSENSITIVE | OBJ_KERNEL_HANDLE, root,
                               NULL);
    return ZwOpenKey(key, KEY_READ, &attributes);
}

static NTSTATUS QueryScenarioValue(PUNICODE_STRING servicePath,
                                   KEY_VALUE_PARTIAL_INFORMATION** info) {
    HANDLE service;
    NTSTATUS status = OpenKey(NULL, servicePath, &service);
    if (!NT_SUCCESS(status)) {
        return status;
    }
    UNICODE_STRING parametersName;
    RtlInitUnicodeString(&parametersName, L"Parameters");
    HANDLE parameters;
    status = OpenKey(service, &parametersName, &parameters);
    ZwClose(service);
    if (!NT_SUCCESS(status)) {
        return status;
    }
    UNICODE_STRING valueName;
    RtlInitUnicodeString(&valueName, L"Scenario");
    ULONG size = 0;
    status = ZwQueryValueKey(parameters, &valueName, KeyValuePartialInformation, g_value,
                             sizeof g_value, &size);
    ZwClose(parameters);
    if (status == STATUS_BUFFER_TOO_SMALL) {
        status = STATUS_BUFFER_OVERFLOW;
    }
    if (!NT_SUCCESS(status)) {
        return status;
    }
    *info = (KEY_VALUE_PARTIAL_INFORMATION*)g_value;
    return (*info)->Type == REG_MULTI_SZ ? STATUS_SUCCESS : STATUS_OBJECT_TYPE_MISMATCH;
}

NTSTATUS ReadScenario(PUNICODE_STRING servicePath, char* text, ULONG capacity, ULONG* length) {
    *length = 0;
    KEY_VALUE_PARTIAL_INFORMATION* info = NULL;
    NTSTATUS status = QueryScenarioValue(servicePath, &info);
    if (status == STATUS_OBJECT_PATH_NOT_FOUND) {
        status = STATUS_OBJECT_NAME_NOT_FOUND;
    }
    if (!NT_SUCCESS(status)) {
        return status;
    }
    const WCHAR* units = (const WCHAR*)info->Data;
    const ULONG count = info->DataLength / sizeof(WCHAR);
    ULONG n = 0;
    for (ULONG i = 0; i < count; ++i) {
        const WCHAR unit = units[i];
        /* Two zeros in a row end the list. */
        if (unit == 0 && (i == 0 || units[i - 1] == 0)) {
            break;
        }
        if (n == capacity) {
            return STATUS_BUFFER_OVERFLOW;
        }
        if (unit == 0) {
            text[n++] = '\n';
        } else if (unit == L'\t' || (unit >= 0x20 && unit < 0x7F)) {
            text[n++] = (char)unit;
        } else {
            text[n++] = '?';
        }
    }
    *length = n;
    return STATUS_SUCCESS;
}
