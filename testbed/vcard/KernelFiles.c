#include "KernelFiles.h"

static NTSTATUS OpenFile(const WCHAR* path, ACCESS_MASK access, ULONG disposition, ULONG options,
                         HANDLE* file) {
    UNICODE_STRING name;
    RtlInitUnicodeString(&name, path);
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE | OBJ_KERNEL_HANDLE, NULL,
                               NULL);
    IO_STATUS_BLOCK io;
    return ZwCreateFile(file, access | SYNCHRONIZE, &attributes, &io, NULL, FILE_ATTRIBUTE_NORMAL,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, disposition,
                        options | FILE_SYNCHRONOUS_IO_NONALERT, NULL, 0);
}

// Opens a file for writing as `access` and `disposition` say, writes the
// bytes at `offset` and closes it again.
static NTSTATUS WriteFileAt(const WCHAR* path, ACCESS_MASK access, ULONG disposition,
                            const char* bytes, ULONG length, LARGE_INTEGER* offset) {
    HANDLE file;
    NTSTATUS status = OpenFile(path, access, disposition, FILE_NON_DIRECTORY_FILE, &file);
    if (!NT_SUCCESS(status)) {
        return status;
    }
    IO_STATUS_BLOCK io;
    if (length > 0) {
        status = ZwWriteFile(file, NULL, NULL, NULL, &io, (PVOID)bytes, length, offset, NULL);
    }
    ZwClose(file);
    return status;
}

NTSTATUS FileEnsureDirectory(const WCHAR* path) {
    HANDLE directory;
    NTSTATUS status =
        OpenFile(path, FILE_LIST_DIRECTORY, FILE_OPEN_IF, FILE_DIRECTORY_FILE, &directory);
    if (NT_SUCCESS(status)) {
        ZwClose(directory);
    }
    return status;
}

NTSTATUS FileAppend(const WCHAR* path, const char* bytes, ULONG length) {
    LARGE_INTEGER end;
    end.HighPart = -1;
    end.LowPart = FILE_WRITE_TO_END_OF_FILE;
    return WriteFileAt(path, FILE_APPEND_DATA, FILE_OPEN_IF, bytes, length, &end);
}

NTSTATUS FileReplace(const WCHAR* path, const char* bytes, ULONG length) {
    LARGE_INTEGER start;
    start.QuadPart = 0;
    return WriteFileAt(path, FILE_WRITE_DATA, FILE_OVERWRITE_IF, bytes, length, &start);
}

NTSTATUS FileCountLines(const WCHAR* path, ULONG* lines) {
    static char chunk[4096];
    *lines = 0;
    HANDLE file;
    NTSTATUS status = OpenFile(path, FILE_READ_DATA, FILE_OPEN, FILE_NON_DIRECTORY_FILE, &file);
    if (status == STATUS_OBJECT_NAME_NOT_FOUND || status == STATUS_OBJECT_PATH_NOT_FOUND) {
        return STATUS_SUCCESS;
    }
    if (!NT_SUCCESS(status)) {
        return status;
    }
    for (;;) {
        IO_STATUS_BLOCK io;
        status = ZwReadFile(file, NULL, NULL, NULL, &io, chunk, sizeof chunk, NULL, NULL);
        if (!NT_SUCCESS(status) || io.Information == 0) {
            break;
        }
        for (ULONG_PTR i = 0; i < io.Information; ++i) {
            *lines += chunk[i] == '\n';
        }
    }
    ZwClose(file);
    return status == STATUS_END_OF_FILE ? STATUS_SUCCESS : status;
}

NTSTATUS FileReadParts(const WCHAR* path, const FilePart* parts, ULONG count, ULONGLONG* size) {
    *size = 0;
    HANDLE file;
    NTSTATUS status = OpenFile(path, FILE_READ_DATA, FILE_OPEN, FILE_NON_DIRECTORY_FILE, &file);
    if (status == STATUS_OBJECT_PATH_NOT_FOUND) {
        status = STATUS_OBJECT_NAME_NOT_FOUND;
    }
    if (!NT_SUCCESS(status)) {
        return status;
    }
    IO_STATUS_BLOCK io;
    FILE_STANDARD_INFORMATION standard;
    status = ZwQueryInformationFile(file, &io, &standard, sizeof standard, FileStandardInformation);
    if (NT_SUCCESS(status)) {
        *size = (ULONGLONG)standard.EndOfFile.QuadPart;
    }
    LARGE_INTEGER offset;
    offset.QuadPart = 0;
    for (ULONG i = 0; i < count && NT_SUCCESS(status); ++i) {
        status =
            ZwReadFile(file, NULL, NULL, NULL, &io, parts[i].bytes, parts[i].length, &offset, NULL);
        if (NT_SUCCESS(status) && io.Information != parts[i].length) {
            status = STATUS_END_OF_FILE;
        }
        offset.QuadPart += parts[i].length;
    }
    ZwClose(file);
    return status;
}

/* FILE_RENAME_INFORMATION (ntifs.h, which does not build beside wdm.h),
   with room for the new name. */
typedef struct RenameInformation {
    BOOLEAN replaceIfExists;
    HANDLE rootDirectory;
    ULONG fileNameLength;
    WCHAR fileName[260];
} RenameInformation;

NTSTATUS FileReplaceByRename(const WCHAR* path, const WCHAR* temporary, const FilePart* parts,
                             ULONG count) {
    static RenameInformation rename;
    UNICODE_STRING target;
    RtlInitUnicodeString(&target, path);
    if (target.Length > sizeof rename.fileName) {
        return STATUS_NAME_TOO_LONG;
    }
    HANDLE file;
    NTSTATUS status = OpenFile(temporary, FILE_WRITE_DATA | DELETE, FILE_OVERWRITE_IF,
                               FILE_NON_DIRECTORY_FILE, &file);
    if (!NT_SUCCESS(status)) {
        return status;
    }
    IO_STATUS_BLOCK io;
    LARGE_INTEGER offset;
    offset.QuadPart = 0;
    for (ULONG i = 0; i < count && NT_SUCCESS(status); ++i) {
        status = ZwWriteFile(file, NULL, NULL, NULL, &io, parts[i].bytes, parts[i].length, &offset,
                             NULL);
        if (NT_SUCCESS(status) && io.Information != parts[i].length) {
            status = STATUS_DISK_FULL;
        }
        offset.QuadPart += parts[i].length;
    }
    if (NT_SUCCESS(status)) {
        rename.replaceIfExists = TRUE;
        rename.rootDirectory = NULL;
        rename.fileNameLength = target.Length;
        RtlCopyMemory(rename.fileName, target.Buffer, target.Length);
        status = ZwSetInformationFile(file, &io, &rename, sizeof rename, FileRenameInformation);
    }
    ZwClose(file);
    return status;
}
