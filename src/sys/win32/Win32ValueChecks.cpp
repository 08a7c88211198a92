// The portable system values, checked against <windows.h> once.
#include <windows.h>

#include <cstddef>

#include "sys/OsVersionInfo.h"
#include "sys/Win32Values.h"

namespace sys {

static_assert(sizeof(Handle) == sizeof(HANDLE));
static_assert(sizeof(RegKey) == sizeof(HKEY));
// INVALID_HANDLE_VALUE and HKEY_LOCAL_MACHINE are cast pointers, which no
// constant expression can compare; the backend maps them by name.
static_assert(kInvalidHandleValue == static_cast<Handle>(static_cast<LONG_PTR>(-1)));
static_assert(kHkeyLocalMachine == static_cast<RegKey>(static_cast<ULONG_PTR>(0x80000002UL)));

static_assert(kGenericRead == GENERIC_READ);
static_assert(kGenericWrite == GENERIC_WRITE);
static_assert(kOpenExisting == OPEN_EXISTING);
static_assert(kFileFlagOverlapped == FILE_FLAG_OVERLAPPED);
static_assert(kFileFlagDeleteOnClose == FILE_FLAG_DELETE_ON_CLOSE);

static_assert(kVerPlatformWin32s == VER_PLATFORM_WIN32s);
static_assert(kVerPlatformWin32Windows == VER_PLATFORM_WIN32_WINDOWS);
static_assert(kVerPlatformWin32Nt == VER_PLATFORM_WIN32_NT);

static_assert(kKeyRead == KEY_READ);
static_assert(kKeyAllAccess == KEY_ALL_ACCESS);
static_assert(kRegSz == REG_SZ);

static_assert(kErrorSuccess == ERROR_SUCCESS);
static_assert(kErrorInvalidFunction == ERROR_INVALID_FUNCTION);
static_assert(kErrorFileNotFound == ERROR_FILE_NOT_FOUND);
static_assert(kErrorAccessDenied == ERROR_ACCESS_DENIED);
static_assert(kErrorInvalidHandle == ERROR_INVALID_HANDLE);
static_assert(kErrorGenFailure == ERROR_GEN_FAILURE);
static_assert(kErrorNotSupported == ERROR_NOT_SUPPORTED);
static_assert(kErrorInvalidParameter == ERROR_INVALID_PARAMETER);
static_assert(kErrorInsufficientBuffer == ERROR_INSUFFICIENT_BUFFER);
static_assert(kErrorAlreadyExists == ERROR_ALREADY_EXISTS);
static_assert(kErrorMoreData == ERROR_MORE_DATA);
static_assert(kErrorNoMoreItems == ERROR_NO_MORE_ITEMS);

// The portable record is OSVERSIONINFOA, field for field.
static_assert(sizeof(OsVersionInfo) == sizeof(OSVERSIONINFOA));
static_assert(offsetof(OsVersionInfo, dwOSVersionInfoSize) ==
              offsetof(OSVERSIONINFOA, dwOSVersionInfoSize));
static_assert(offsetof(OsVersionInfo, dwMajorVersion) == offsetof(OSVERSIONINFOA, dwMajorVersion));
static_assert(offsetof(OsVersionInfo, dwMinorVersion) == offsetof(OSVERSIONINFOA, dwMinorVersion));
static_assert(offsetof(OsVersionInfo, dwBuildNumber) == offsetof(OSVERSIONINFOA, dwBuildNumber));
static_assert(offsetof(OsVersionInfo, dwPlatformId) == offsetof(OSVERSIONINFOA, dwPlatformId));
static_assert(offsetof(OsVersionInfo, szCSDVersion) == offsetof(OSVERSIONINFOA, szCSDVersion));
static_assert(sizeof(OsVersionInfo::szCSDVersion) == sizeof(OSVERSIONINFOA::szCSDVersion));

}  // namespace sys
