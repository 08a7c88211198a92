/* The virtual card's kernel driver: creates the card's devices that the
   scenario says are present and hands every device control request to the
   card model, appending the request's trace line to C:\vcard\trace.txt and
   keeping the card's flash in C:\vcard\flash.bin. */
#include <ddk/wdm.h>

#include "CardGlue.h"
#include "ErrorStatus.h"
#include "FlashStore.h"
#include "KernelFiles.h"
#include "ScenarioValue.h"
#include "Text.h"
#include "VcardPaths.h"

/* The device type of the card's I/O control codes. */
#define VCARD_DEVICE_TYPE 0x8000
#define VCARD_NAME_CAPACITY 160

typedef struct DeviceExtension {
    int device;
    UNICODE_STRING link;
    WCHAR linkBuffer[VCARD_NAME_CAPACITY];
} DeviceExtension;

/* The fixed names; the adapter device is named by the scenario. Wine
   opens "\\.\prt119x.vxd" as this device before it would look for a
   VxD of that name. */
static const char* const kFixedNames[VCARD_DEVICE_COUNT] = {
    [VCARD_DEVICE_VXD] = "prt119x.vxd",
    [VCARD_DEVICE_NT] = "prt11nt",
    [VCARD_DEVICE_W2K_CONTROL] = "prt11w2k",
};

/* One request at a time reaches the card and the trace file. */
static KMUTEX g_cardLock;
static char g_scenario[32 * 1024];
static char g_status[2048];
static UCHAR g_noBytes[1];

/* "\Device\" or "\DosDevices\" and an ASCII name; false when it does not
   fit or is empty. */
static BOOLEAN BuildName(WCHAR* out, ULONG capacity, const WCHAR* directory, const char* name,
                         UNICODE_STRING* result) {
    ULONG n = 0;
    for (; *directory != 0; ++directory) {
        if (n + 1 >= capacity) {
            return FALSE;
        }
        out[n++] = *directory;
    }
    if (*name == '\0') {
        return FALSE;
    }
    for (; *name != '\0'; ++name) {
        if (n + 1 >= capacity) {
            return FALSE;
        }
        out[n++] = (WCHAR)(UCHAR)*name;
    }
    out[n] = 0;
    RtlInitUnicodeString(result, out);
    return TRUE;
}

static NTSTATUS CreateCardDevice(PDRIVER_OBJECT driver, int device, const char* name) {
    WCHAR kernelBuffer[VCARD_NAME_CAPACITY];
    UNICODE_STRING kernelName;
    if (!BuildName(kernelBuffer, VCARD_NAME_CAPACITY, L"\\Device\\", name, &kernelName)) {
        return STATUS_OBJECT_NAME_INVALID;
    }
    PDEVICE_OBJECT object;
    NTSTATUS status = IoCreateDevice(driver, sizeof(DeviceExtension), &kernelName,
                                     VCARD_DEVICE_TYPE, FILE_DEVICE_SECURE_OPEN, FALSE, &object);
    if (!NT_SUCCESS(status)) {
        return status;
    }
    DeviceExtension* extension = object->DeviceExtension;
    extension->device = device;
    extension->link.Buffer = NULL;
    UNICODE_STRING link;
    if (!BuildName(extension->linkBuffer, VCARD_NAME_CAPACITY, L"\\DosDevices\\", name, &link)) {
        IoDeleteDevice(object);
        return STATUS_OBJECT_NAME_INVALID;
    }
    status = IoCreateSymbolicLink(&link, &kernelName);
    if (!NT_SUCCESS(status)) {
        IoDeleteDevice(object);
        return status;
    }
    extension->link = link;
    object->Flags |= DO_BUFFERED_IO;
    object->Flags &= ~DO_DEVICE_INITIALIZING;
    return STATUS_SUCCESS;
}

static NTSTATUS Complete(PIRP irp, NTSTATUS status, ULONG_PTR information) {
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = information;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

static NTSTATUS NTAPI DispatchCreateClose(PDEVICE_OBJECT object, PIRP irp) {
    (void)object;
    return Complete(irp, STATUS_SUCCESS, 0);
}

/* The first failed save, and the next one that succeeds, each add a line
   to the status file: `virtual-card flash` refuses to read a file that the
   last of them says is behind the card. */
static void ReportSave(NTSTATUS saved) {
    static BOOLEAN failing = FALSE;
    static char buffer[64];
    if (NT_SUCCESS(saved) != failing) {
        return; /* no change: still saving, or still failing */
    }
    Text line;
    TextInit(&line, buffer, sizeof buffer);
    if (NT_SUCCESS(saved)) {
        TextAppend(&line, "flash: saved\n");
    } else {
        TextAppend(&line, "flash: not saved, status ");
        TextAppendHex32(&line, (uint32_t)saved);
        TextAppend(&line, "\n");
    }
    failing = !NT_SUCCESS(saved);
    FileAppend(VCARD_STATUS_PATH, line.data, (ULONG)line.length);
}

/* A slow card, when the scenario asks for one. The wait comes after the
   request's trace line and flash save, outside the lock: the trace shows
   the request while its caller still waits for the answer. */
static void DelayCompletion(uint32_t delayMs) {
    if (delayMs == 0) {
        return;
    }
    LARGE_INTEGER interval;
    interval.QuadPart = -(LONGLONG)delayMs * 10000; /* relative, in 100 ns */
    KeDelayExecutionThread(KernelMode, FALSE, &interval);
}

static NTSTATUS NTAPI DispatchDeviceControl(PDEVICE_OBJECT object, PIRP irp) {
    const PIO_STACK_LOCATION stack = IoGetCurrentIrpStackLocation(irp);
    const DeviceExtension* extension = object->DeviceExtension;
    const ULONG code = stack->Parameters.DeviceIoControl.IoControlCode;
    ULONG inSize = stack->Parameters.DeviceIoControl.InputBufferLength;
    ULONG outSize = stack->Parameters.DeviceIoControl.OutputBufferLength;
    UCHAR* buffer = irp->AssociatedIrp.SystemBuffer;
    /* Only a buffered request has its bytes, in and out, in the system
       buffer; any other is handed over empty, and the card refuses its
       code. */
    if (METHOD_FROM_CTL_CODE(code) != METHOD_BUFFERED || buffer == NULL) {
        buffer = g_noBytes;
        inSize = 0;
        outSize = 0;
    }
    const ULONG capacity = inSize > outSize ? inSize : outSize;

    char line[256];
    size_t lineLength = 0;
    KeWaitForSingleObject(&g_cardLock, Executive, KernelMode, FALSE, NULL);
    const VcardReply reply = VcardRequest(extension->device, code, buffer, inSize, outSize,
                                          capacity, line, sizeof line, &lineLength);
    if (lineLength > 0) {
        FileAppend(VCARD_TRACE_PATH, line, (ULONG)lineLength);
    }
    /* Saved before the request completes: a session that ends right after
       it cannot lose what the card accepted. */
    ReportSave(FlashStoreSaveIfChanged());
    /* Taken under the lock: it is this request's, not the next one's. */
    const uint32_t delayMs = VcardRequestDelayMs();
    KeReleaseMutex(&g_cardLock, FALSE);
    DelayCompletion(delayMs);

    if (!reply.ok) {
        return Complete(irp, StatusFromWin32Error(reply.error), 0);
    }
    if (reply.returned <= outSize) {
        return Complete(irp, STATUS_SUCCESS, reply.returned);
    }
    /* A count above the output length. The VxD hands it back as it is (the
       bind answer 0xBBBBBBBB): without a user buffer Wine copies no bytes
       back and passes the count on unclamped, where it would otherwise try
       to send that many bytes and the caller would hang. On the kernel
       devices the request fails with error 87, as in the native tests'
       simulated Windows, so that a scenario is one card in both homes:
       copying such a count back would overrun the caller's buffer. */
    if (extension->device == VCARD_DEVICE_VXD) {
        irp->UserBuffer = NULL;
        return Complete(irp, STATUS_SUCCESS, reply.returned);
    }
    return Complete(irp, STATUS_INVALID_PARAMETER, 0);
}

static VOID NTAPI Unload(PDRIVER_OBJECT driver) {
    PDEVICE_OBJECT object = driver->DeviceObject;
    while (object != NULL) {
        PDEVICE_OBJECT next = object->NextDevice;
        DeviceExtension* extension = object->DeviceExtension;
        if (extension->link.Buffer != NULL) {
            IoDeleteSymbolicLink(&extension->link);
        }
        IoDeleteDevice(object);
        object = next;
    }
}

static void ApplyScenario(PUNICODE_STRING registryPath, Text* status) {
    ULONG length = 0;
    const NTSTATUS read = ReadScenario(registryPath, g_scenario, sizeof g_scenario, &length);
    if (read == STATUS_OBJECT_NAME_NOT_FOUND) {
        TextAppend(status, "scenario: none, the default card\n");
        return;
    }
    if (!NT_SUCCESS(read)) {
        TextAppend(status, "scenario: not read, status ");
        TextAppendHex32(status, (uint32_t)read);
        TextAppend(status, ", the default card\n");
        return;
    }
    const char* mistake = NULL;
    if (VcardApplyScenario(g_scenario, length, &mistake) != 0) {
        /* Nothing of it applied: the card is the default one. */
        TextAppend(status, "scenario: not taken: ");
        TextAppend(status, mistake);
        TextAppend(status, "; the default card\n");
    } else {
        TextAppend(status, "scenario: taken\n");
    }
}

static void CreateDevices(PDRIVER_OBJECT driver, Text* status) {
    for (int device = VCARD_DEVICE_VXD; device < VCARD_DEVICE_COUNT; ++device) {
        const char* name =
            device == VCARD_DEVICE_W2K_ADAPTER ? VcardAdapterDevice() : kFixedNames[device];
        TextAppend(status, VcardDeviceName(device));
        TextAppend(status, ": \\Device\\");
        TextAppend(status, name);
        if (!VcardDevicePresent(device)) {
            TextAppend(status, " absent\n");
            continue;
        }
        const NTSTATUS created = CreateCardDevice(driver, device, name);
        if (NT_SUCCESS(created)) {
            TextAppend(status, " created\n");
        } else {
            TextAppend(status, " not created, status ");
            TextAppendHex32(status, (uint32_t)created);
            TextAppend(status, "\n");
        }
    }
}

NTSTATUS NTAPI DriverEntry(PDRIVER_OBJECT driver, PUNICODE_STRING registryPath) {
    KeInitializeMutex(&g_cardLock, 0);
    Text status;
    TextInit(&status, g_status, sizeof g_status);

    FileEnsureDirectory(VCARD_DIRECTORY);
    /* The trace outlives sessions: its numbering goes on from the lines
       already there. */
    ULONG lines = 0;
    FileCountLines(VCARD_TRACE_PATH, &lines);
    VcardSetNextSequence((size_t)lines + 1);

    ApplyScenario(registryPath, &status);
    FlashStoreLoad(&status);
    CreateDevices(driver, &status);

    driver->MajorFunction[IRP_MJ_CREATE] = DispatchCreateClose;
    driver->MajorFunction[IRP_MJ_CLOSE] = DispatchCreateClose;
    driver->MajorFunction[IRP_MJ_DEVICE_CONTROL] = DispatchDeviceControl;
    driver->DriverUnload = Unload;

    FileReplace(VCARD_STATUS_PATH, g_status, (ULONG)status.length);
    return STATUS_SUCCESS;
}
