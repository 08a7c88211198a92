# stafwupd_host_tool(NAME SOURCES source... [DEPENDS file...]): a program of
# the build machine in a cross (MinGW) tree, compiled with the build
# machine's own compiler (STAFWUPD_HOST_CXX, as the firmware converter is)
# into host-tools/NAME by the target NAME with "_" for "-", part of ALL.
# The scripts run it there: it needs no Wine.
function(stafwupd_host_tool name)
    cmake_parse_arguments(PARSE_ARGV 1 tool "" "" "SOURCES;DEPENDS")
    set(output ${CMAKE_BINARY_DIR}/host-tools/${name})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host-tools
        COMMAND ${STAFWUPD_HOST_CXX} -std=c++20 -O2 -Wall -Wextra -Werror
                -I${PROJECT_SOURCE_DIR}/src -I${PROJECT_SOURCE_DIR} -o ${output} ${tool_SOURCES}
        DEPENDS ${tool_SOURCES} ${tool_DEPENDS}
        COMMENT "Building the host tool ${name}"
        VERBATIM)
    string(REPLACE "-" "_" target ${name})
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
