# Builds every layer probe in one run, going on past the refused ones, and keeps the output for the
# probes' tests. Objects of an earlier run are removed first, so an object present was built now.
file(GLOB_RECURSE earlier ${OBJECT_DIR}/*.o)
if(earlier)
    file(REMOVE ${earlier})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGETS} -- -k 0
    OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(WRITE ${OUTPUT} "${output}")
