include(Targets)
include(Precompiled)
include(Unity)

# One static library per folder. Its headers live in include/<include name>/ and are the only ones it
# exposes: a dependent writes #include <name/file.h>, and a header of a library it does not link is not
# found, so an include of a higher layer fails to compile.
function(dovra_add_library target)
    cmake_parse_arguments(ARG "" "INCLUDE_NAME" "SOURCES" ${ARGN})
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/include/${ARG_INCLUDE_NAME}/*.h)
    add_library(${target} STATIC ${ARG_SOURCES} ${headers})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
    dovra_use_library_pch(${target})
    dovra_use_unity_build(${target})
endfunction()

# The pictures of one library, compiled into it under :/dovra/<folder>/ (folders of resources/pictures).
function(dovra_add_pictures target)
    cmake_parse_arguments(ARG "" "" "FOLDERS;FILES" ${ARGN})
    set(base ${PROJECT_SOURCE_DIR}/resources/pictures)
    set(pictures)
    foreach(folder ${ARG_FOLDERS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${base}/${folder}/*.png)
        list(APPEND pictures ${found})
    endforeach()
    foreach(file ${ARG_FILES})
        list(APPEND pictures ${base}/${file})
    endforeach()
    qt_add_resources(${target} ${target}_pictures PREFIX /dovra BASE ${base} FILES ${pictures}
        OUTPUT_TARGETS made)
    # The pictures' object library compiles only the generated file: no moc to run over it.
    set_target_properties(${made} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
endfunction()
