/* The driver's files in the prefix, as NT paths: C:\vcard\... */
#ifndef VCARD_PATHS_H
#define VCARD_PATHS_H

#define VCARD_DIRECTORY L"\\??\\C:\\vcard"
#define VCARD_TRACE_PATH VCARD_DIRECTORY L"\\trace.txt"
#define VCARD_STATUS_PATH VCARD_DIRECTORY L"\\driver.txt"
#define VCARD_FLASH_PATH VCARD_DIRECTORY L"\\flash.bin"
/* A save is written here first and then renamed to flash.bin. */
#define VCARD_FLASH_NEW_PATH VCARD_DIRECTORY L"\\flash.new"

#endif
