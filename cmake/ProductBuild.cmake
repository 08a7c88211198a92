# The product executable as it is handed out (Windows builds): small,
# stripped, and byte for byte the same from any checkout path at any time.
#
# stafwupd_product_build(EXECUTABLE LIBRARY...): EXECUTABLE is the product,
# the LIBRARYs the code it is built from.

function(stafwupd_product_build executable)
    foreach(target ${executable} ${ARGN})
        target_compile_options(${target} PRIVATE
            # -O2 rather than Release's -O3: the program spends its time
            # waiting on the driver, and -O3's inlining and unrolling cost
            # some 2.5 KB of code for no time anyone sees.
            $<$<AND:$<CONFIG:Release>,$<COMPILE_LANGUAGE:CXX>>:-O2>
            # The program throws nothing and asks no type at run time:
            # without these the C++ run time's unwinder, exception classes
            # and type information come along.
            $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions>
            $<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>
            # Nor does anything unwind it: no unwind tables (.eh_frame).
            $<$<COMPILE_LANGUAGE:CXX>:-fno-asynchronous-unwind-tables>
            # One section per function and object, so that the link drops
            # what nothing calls.
            $<$<COMPILE_LANGUAGE:CXX>:-ffunction-sections>
            $<$<COMPILE_LANGUAGE:CXX>:-fdata-sections>
            # No path of the checkout or the build tree in an object
            # (__FILE__, debug information); the build tree, which may lie
            # inside the checkout, comes last and wins.
            $<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>
            $<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${CMAKE_BINARY_DIR}=build>)
    endforeach()
    target_link_options(${executable} PRIVATE
        -Wl,--gc-sections
        # A time stamp of 0 rather than the time of the link.
        -Wl,--no-insert-timestamp
        # A release carries no symbol table and no debug sections (the
        # run-time libraries bring theirs).
        $<$<CONFIG:Release,MinSizeRel>:-s>)
endfunction()
