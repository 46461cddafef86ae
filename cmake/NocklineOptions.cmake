# Compile settings shared by every target of the project.
add_library(nockline_options INTERFACE)
target_compile_features(nockline_options INTERFACE cxx_std_20)
set_target_properties(nockline_options PROPERTIES INTERFACE_CXX_EXTENSIONS OFF)
target_compile_options(nockline_options INTERFACE -Wall -Wextra -Wpedantic)
target_compile_definitions(nockline_options INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    NOCKLINE_VERSION_STRING="${PROJECT_VERSION}")

if(NOCKLINE_SANITIZE)
    target_compile_options(nockline_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    target_link_options(nockline_options INTERFACE -fsanitize=address,undefined)
endif()

# A static library for one subsystem folder: nockline_add_library(name SOURCES ... LIBS ...)
function(nockline_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC nockline_options ${ARG_LIBS})
endfunction()
