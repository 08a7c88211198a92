/* The few file operations the driver needs, on NT paths ("\??\C:\..."). */
#ifndef VCARD_KERNEL_FILES_H
#define VCARD_KERNEL_FILES_H

#include <ddk/wdm.h>

NTSTATUS FileEnsureDirectory(const WCHAR* path);
/* Adds the bytes at the end of the file, which is created when missing. */
NTSTATUS FileAppend(const WCHAR* path, const char* bytes, ULONG length);
/* Makes the bytes the file's whole content. */
NTSTATUS FileReplace(const WCHAR* path, const char* bytes, ULONG length);
/* The number of '\n'-ended lines in the file; 0 when it is missing. */
NTSTATUS FileCountLines(const WCHAR* path, ULONG* lines);

/* A piece of a file's content, read into or written from memory. */
typedef struct FilePart {
    void* bytes;
    ULONG length;
} FilePart;

/* Fills the parts, in order, from the start of the file; *size is the
   file's whole size. STATUS_OBJECT_NAME_NOT_FOUND: no such file;
   STATUS_END_OF_FILE: shorter than the parts. */
NTSTATUS FileReadParts(const WCHAR* path, const FilePart* parts, ULONG count, ULONGLONG* size);
/* Makes the parts, in order, the file's whole content: written to
   `temporary` first and then renamed over `path`, so that a session ended
   in the middle leaves the old content or the new, never a mixture. */
NTSTATUS FileReplaceByRename(const WCHAR* path, const WCHAR* temporary, const FilePart* parts,
                             ULONG count);

#endif
