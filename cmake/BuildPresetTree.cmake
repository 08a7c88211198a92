# A tree of a preset, configured when it never was (or was removed since)
# and built, unless CONFIGURE_ONLY is set:
#   cmake -DSOURCE=DIR -DPRESET=NAME -DTREE=DIR [-DCONFIGURE_ONLY=ON] -P cmake/BuildPresetTree.cmake
# The build runs CMAKE_BUILD_PARALLEL_LEVEL processes (default: make's).
if(NOT EXISTS ${TREE}/CMakeCache.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} --preset ${PRESET} COMMAND_ERROR_IS_FATAL ANY)
endif()
if(NOT CONFIGURE_ONLY)
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${TREE} COMMAND_ERROR_IS_FATAL ANY)
endif()
