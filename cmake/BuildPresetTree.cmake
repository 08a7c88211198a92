# A tree of a preset, configured when it never was and built (a setup
# fixture of the tests that use it):
#   cmake -DSOURCE=DIR -DPRESET=NAME -DTREE=DIR -P cmake/BuildPresetTree.cmake
# The build runs CMAKE_BUILD_PARALLEL_LEVEL processes (default: make's).
if(NOT EXISTS ${TREE}/CMakeCache.txt)
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} --preset ${PRESET} COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${TREE} COMMAND_ERROR_IS_FATAL ANY)
