# Cross build for 32-bit Windows with MinGW-w64 (Debian's g++-mingw-w64-i686).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++)

# Each cross tool by its own name, required: left to CMake's search, a
# missing cross binutils would quietly fall back to the host's ar, ranlib and
# ld, and that choice would stay in the cache and build another executable.
foreach(tool IN ITEMS AR:ar RANLIB:ranlib RC_COMPILER:windres LINKER:ld)
    string(REPLACE ":" ";" tool "${tool}")
    list(GET tool 0 variable)
    list(GET tool 1 program)
    find_program(CMAKE_${variable} NAMES i686-w64-mingw32-${program} NO_CACHE REQUIRED)
endforeach()

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
