# The embedded firmware image: an S-record file, converted at build time by
# the host tool srec-to-image into a generated source that defines
# g_firmwareImage. The repository carries only a stand-in test image; a
# product build must be given the real firmware. Every build takes only a
# file with the facts of the firmware the program announces (records, data
# lengths, runs, download chunks, plug ranges: tools/firmware/FirmwareFacts.h):
# a Windows build checks them here, when it configures, and the conversion
# checks them again, so that a native build stops before it compiles the
# image. No option lets a file without them through: the download, plugging
# and every test of the image rely on them.

# Internal cache entries, so that the tests see them too.
set(STAFWUPD_STANDIN_FIRMWARE ${PROJECT_SOURCE_DIR}/firmware/standin-image.srec
    CACHE INTERNAL "The repository's stand-in test image")
set(STAFWUPD_FIRMWARE ${STAFWUPD_STANDIN_FIRMWARE} CACHE FILEPATH
    "S-record file of the station firmware to embed (absolute, or relative to the source tree)")
# Sticks in the cache like every option: the win32 preset sets it OFF on each
# configure, so that an earlier test build's ON never leaks into a product.
option(STAFWUPD_ALLOW_STANDIN
    "Let a Windows build embed the stand-in test image (test builds only)" OFF)

file(REAL_PATH ${STAFWUPD_FIRMWARE} firmware_file BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
if(NOT EXISTS ${firmware_file} OR IS_DIRECTORY ${firmware_file})
    message(FATAL_ERROR "STAFWUPD_FIRMWARE: no such file: ${STAFWUPD_FIRMWARE}")
endif()
set(STAFWUPD_FIRMWARE_FILE ${firmware_file} CACHE INTERNAL "The S-record file the build embeds")

# A stand-in is known by its S0 header (so a copy under another name is one
# too), or by being the repository's own file.
function(stafwupd_firmware_is_standin file result)
    set(standin OFF)
    file(REAL_PATH ${STAFWUPD_STANDIN_FIRMWARE} standin_file)
    if(file STREQUAL standin_file)
        set(standin ON)
    else()
        file(STRINGS ${file} header REGEX "^S0" LIMIT_COUNT 1)
        string(TOUPPER "${header}" header)
        string(HEX "STAND-IN TEST IMAGE" marker)
        string(TOUPPER "${marker}" marker)
        string(FIND "${header}" "${marker}" at)
        if(at GREATER_EQUAL 0)
            set(standin ON)
        endif()
    endif()
    set(${result} ${standin} PARENT_SCOPE)
endfunction()

stafwupd_firmware_is_standin(${STAFWUPD_FIRMWARE_FILE} standin)
# The resource script marks a stand-in build in its VERSIONINFO.
set(STAFWUPD_IMAGE_IS_STANDIN ${standin} CACHE INTERNAL "The embedded image is the stand-in")

if(WIN32 AND standin AND NOT STAFWUPD_ALLOW_STANDIN)
    message(FATAL_ERROR
        "The firmware image ${STAFWUPD_FIRMWARE_FILE} is the stand-in test image, which must "
        "never be written to a real card, so it makes no product.\n"
        "Give the station firmware with -DSTAFWUPD_FIRMWARE=/path/to/firmware.srec, or, for a "
        "test build, allow the stand-in with -DSTAFWUPD_ALLOW_STANDIN=ON (the preset win32-test "
        "does).")
endif()
if(standin)
    message(STATUS "Firmware image: ${STAFWUPD_FIRMWARE_FILE} (the stand-in test image)")
else()
    message(STATUS "Firmware image: ${STAFWUPD_FIRMWARE_FILE}")
endif()

# The converter runs on the build machine, also in a cross build, where the
# project's compiler makes Windows programs: there it is compiled now with the
# host compiler, and again whenever its sources change (they are configure
# dependencies). Its facts check takes the plug ranges and the chunk
# threshold from the program's own headers.
set(SREC_TO_IMAGE_SOURCES
    ${PROJECT_SOURCE_DIR}/tools/firmware/FactsCheck.cpp
    ${PROJECT_SOURCE_DIR}/tools/firmware/SrecImage.cpp
    ${PROJECT_SOURCE_DIR}/tools/firmware/SrecToImage.cpp)
# The program's headers it takes them from, with what those include: every
# header of the folders they live in, so that none is missed.
file(GLOB SREC_TO_IMAGE_HEADERS
    ${PROJECT_SOURCE_DIR}/tools/firmware/*.h
    ${PROJECT_SOURCE_DIR}/src/common/*.h
    ${PROJECT_SOURCE_DIR}/src/download/*.h
    ${PROJECT_SOURCE_DIR}/src/image/*.h)
if(CMAKE_CROSSCOMPILING)
    find_program(STAFWUPD_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
    set(SREC_TO_IMAGE ${CMAKE_BINARY_DIR}/host-tools/srec-to-image)
    set(stale FALSE)
    foreach(source IN LISTS SREC_TO_IMAGE_SOURCES SREC_TO_IMAGE_HEADERS)
        if(NOT EXISTS ${SREC_TO_IMAGE} OR ${source} IS_NEWER_THAN ${SREC_TO_IMAGE})
            set(stale TRUE)
        endif()
    endforeach()
    if(stale)
        file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host-tools)
        execute_process(
            COMMAND ${STAFWUPD_HOST_CXX} -std=c++20 -O2 -Wall -Wextra -Werror
                    -I${PROJECT_SOURCE_DIR}/src -o ${SREC_TO_IMAGE} ${SREC_TO_IMAGE_SOURCES}
            RESULT_VARIABLE status
            OUTPUT_VARIABLE output
            ERROR_VARIABLE output)
        if(NOT status EQUAL 0)
            file(REMOVE ${SREC_TO_IMAGE})
            message(FATAL_ERROR "Building the host tool srec-to-image failed:\n${output}")
        endif()
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${SREC_TO_IMAGE_SOURCES} ${SREC_TO_IMAGE_HEADERS})
    set(SREC_TO_IMAGE_DEPENDS ${SREC_TO_IMAGE})

    # Before anything is built from the file; every fact that does not hold
    # is named.
    execute_process(
        COMMAND ${SREC_TO_IMAGE} --check-facts ${STAFWUPD_FIRMWARE_FILE}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        # Indented, so that CMake leaves each line whole.
        string(STRIP "${output}" output)
        string(REPLACE "\n" "\n  " output "  ${output}")
        message(FATAL_ERROR
            "The firmware file ${STAFWUPD_FIRMWARE_FILE} is not the station firmware 0.83 "
            "that the program announces and plugs (tools/firmware/FirmwareFacts.h), so it "
            "makes no build:\n${output}\n")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${STAFWUPD_FIRMWARE_FILE})
    message(STATUS "Firmware image: the records, runs, download chunks and plug ranges of "
                   "station firmware 0.83")
else()
    # The S-record reading and the facts check as a library: the tests and the
    # fuzz target of the reader link it rather than compiling it again.
    add_library(srec_image STATIC
        ${PROJECT_SOURCE_DIR}/tools/firmware/FactsCheck.cpp
        ${PROJECT_SOURCE_DIR}/tools/firmware/SrecImage.cpp)
    target_include_directories(srec_image PUBLIC
        ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools/firmware)
    stafwupd_warnings(srec_image)
    add_executable(srec-to-image ${PROJECT_SOURCE_DIR}/tools/firmware/SrecToImage.cpp)
    target_link_libraries(srec-to-image PRIVATE srec_image)
    stafwupd_warnings(srec-to-image)
    set(SREC_TO_IMAGE $<TARGET_FILE:srec-to-image>)
    set(SREC_TO_IMAGE_DEPENDS srec-to-image)
endif()

# stafwupd_firmware_image(TARGET OUTPUT): converts STAFWUPD_FIRMWARE into the
# source OUTPUT and adds its object to TARGET. The conversion prints the
# image's record count, data bytes and runs. (The object library is there
# because only a target of this directory can build the command's output.)
function(stafwupd_firmware_image target output)
    get_filename_component(name ${STAFWUPD_FIRMWARE_FILE} NAME)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${SREC_TO_IMAGE} ${STAFWUPD_FIRMWARE_FILE} ${output}
        DEPENDS ${STAFWUPD_FIRMWARE_FILE} ${SREC_TO_IMAGE_DEPENDS}
        COMMENT "Converting the firmware image ${name}"
        VERBATIM)
    add_library(${target}_firmware_image OBJECT ${output})
    target_include_directories(${target}_firmware_image PRIVATE ${PROJECT_SOURCE_DIR}/src)
    stafwupd_warnings(${target}_firmware_image)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_firmware_image>)
endfunction()
