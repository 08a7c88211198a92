# The release package (Windows builds): `cmake --build --preset win32
# --target package` makes StaFwUpd-<version>-win32.zip with StaFwUpd.exe,
# the card report program StaFwRpt.exe, the user's note README.txt, the
# repository's LICENSE and CHANGELOG as LICENSE.txt and CHANGELOG.txt, and
# SHA256SUMS, which holds the checksums of those five. A build with the stand-in test image makes
# StaFwUpd-<version>-win32-TEST-BUILD.zip, and its note says so first.

set(package_dir ${CMAKE_BINARY_DIR}/package)
if(STAFWUPD_IMAGE_IS_STANDIN)
    string(CONCAT STAFWUPD_PACKAGE_BANNER
        "TEST BUILD - NEVER WRITE THIS TO A CARD\r\n"
        "This build carries a stand-in test firmware image, not the card's\r\n"
        "firmware. It is for tests only and must never be written to a card.\r\n\r\n")
    set(package_suffix -TEST-BUILD)
else()
    set(STAFWUPD_PACKAGE_BANNER "")
    set(package_suffix "")
endif()
# Windows 95's Notepad shows a text only with CR LF line ends, and a
# double-click opens a file in it only when its name ends in .txt.
configure_file(${PROJECT_SOURCE_DIR}/packaging/README.txt.in ${package_dir}/README.txt
    @ONLY NEWLINE_STYLE CRLF)
foreach(text LICENSE CHANGELOG)
    configure_file(${PROJECT_SOURCE_DIR}/${text} ${package_dir}/${text}.txt
        @ONLY NEWLINE_STYLE CRLF)
endforeach()
set(package_texts ${package_dir}/README.txt ${package_dir}/LICENSE.txt
    ${package_dir}/CHANGELOG.txt)

# The checksums in the form `sha256sum -c` reads, of the copies that go
# into the package.
add_custom_command(
    OUTPUT ${package_dir}/SHA256SUMS
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:StaFwUpd> ${package_dir}/StaFwUpd.exe
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:StaFwRpt> ${package_dir}/StaFwRpt.exe
    COMMAND ${CMAKE_COMMAND} -DDIR=${package_dir} -P ${PROJECT_SOURCE_DIR}/cmake/Checksums.cmake
    DEPENDS StaFwUpd StaFwRpt ${package_texts} ${PROJECT_SOURCE_DIR}/cmake/Checksums.cmake
    COMMENT "Checksums of the release files"
    VERBATIM)
add_custom_target(release_checksums ALL DEPENDS ${package_dir}/SHA256SUMS)

install(FILES ${package_dir}/StaFwUpd.exe ${package_dir}/StaFwRpt.exe ${package_texts} ${package_dir}/SHA256SUMS
    DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_SOURCE_GENERATOR ZIP)
set(CPACK_SOURCE_IGNORE_FILES "/build/" "/\\.git/" "/\\.cache/")
set(CPACK_PACKAGE_NAME StaFwUpd)
set(CPACK_PACKAGE_VENDOR StaFwUpd)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "WirelessLAN Station Firmware Update Utility")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME StaFwUpd-${PROJECT_VERSION}-win32${package_suffix})
set(CPACK_PACKAGE_CHECKSUM SHA256)
include(CPack)
