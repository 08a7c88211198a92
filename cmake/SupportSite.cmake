# The support web site that the "driver too old" message sends the user to
# for a new driver. A product build must name it; a test build (the native
# presets, or a Windows build that allows the stand-in image) quotes a
# placeholder and says so in its version information. Comes after the
# firmware image's checks, so that each refusal stands on its own.
set(STAFWUPD_SUPPORT_SITE "" CACHE STRING
    "Support web site quoted when the card's driver is too old (a product build must name it)")
set(STAFWUPD_PLACEHOLDER_SITE "www.example.com" CACHE INTERNAL
    "The support site of test builds, never of a product")

# Never the placeholder in a product, also when an earlier configure left it
# in the cache or it was given on purpose.
set(site_missing OFF)
if(STAFWUPD_SUPPORT_SITE STREQUAL "" OR STAFWUPD_SUPPORT_SITE STREQUAL STAFWUPD_PLACEHOLDER_SITE)
    set(site_missing ON)
endif()
if(WIN32 AND NOT STAFWUPD_ALLOW_STANDIN AND site_missing)
    message(FATAL_ERROR
        "STAFWUPD_SUPPORT_SITE is not set: a product build must name the support web site that "
        "the \"driver too old\" message sends the user to, e.g. "
        "-DSTAFWUPD_SUPPORT_SITE=www.your-company.example (${STAFWUPD_PLACEHOLDER_SITE} is the "
        "test builds' placeholder and makes no product).")
endif()
# The site is pasted into a C string literal and a resource script: only the
# characters of a host name or web address, so that no value can end the
# literal or change what is compiled.
if(NOT site_missing AND NOT STAFWUPD_SUPPORT_SITE MATCHES "^[A-Za-z0-9./:_~?=&%+#-]+$")
    message(FATAL_ERROR
        "STAFWUPD_SUPPORT_SITE \"${STAFWUPD_SUPPORT_SITE}\" holds a character that no web "
        "address needs: use letters, digits and . / : _ ~ ? = & % + # - only.")
endif()
if(site_missing)
    # A normal variable over the cache entry: every directory below sees the
    # placeholder, and the cache never holds it for a later product build.
    set(STAFWUPD_SUPPORT_SITE ${STAFWUPD_PLACEHOLDER_SITE})
    message(STATUS "Support site: ${STAFWUPD_SUPPORT_SITE} (the test builds' placeholder)")
else()
    message(STATUS "Support site: ${STAFWUPD_SUPPORT_SITE}")
endif()
# The resource script marks a build with the placeholder in its VERSIONINFO.
set(STAFWUPD_SUPPORT_SITE_IS_PLACEHOLDER ${site_missing} CACHE INTERNAL
    "The build quotes the placeholder support site")
