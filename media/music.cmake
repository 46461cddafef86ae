# Background music: the player logic, its Qt media player and the folder scan.
nockline_add_library(nockline_music
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/mediaplayer.h
        ${CMAKE_CURRENT_LIST_DIR}/qtmediaplayer.h
        ${CMAKE_CURRENT_LIST_DIR}/qtmediaplayer.cpp
        ${CMAKE_CURRENT_LIST_DIR}/musicplayer.h
        ${CMAKE_CURRENT_LIST_DIR}/musicplayer.cpp
        ${CMAKE_CURRENT_LIST_DIR}/musicfolder.h
        ${CMAKE_CURRENT_LIST_DIR}/musicfolder.cpp
    LIBS
        nockline_common
        nockline_clock
        Qt6::Multimedia)

# Small MP3 files for the music tests and benchmark, made at build time:
#   nockline_add_mp3_fixture(<output file> SECONDS <s> FREQUENCY <Hz>)
# Tests check NOCKLINE_FFMPEG and skip real playback when it is missing.
find_program(NOCKLINE_FFMPEG ffmpeg)
function(nockline_add_mp3_fixture output)
    cmake_parse_arguments(ARG "" "SECONDS;FREQUENCY" "" ${ARGN})
    if(NOT NOCKLINE_FFMPEG)
        return()
    endif()
    add_custom_command(OUTPUT ${output}
        COMMAND ${NOCKLINE_FFMPEG} -nostdin -hide_banner -loglevel error -y
                -f lavfi -i sine=frequency=${ARG_FREQUENCY}:duration=${ARG_SECONDS}
                -c:a libmp3lame -b:a 64k -map_metadata -1 ${output}
        COMMENT "Making test music ${output}"
        VERBATIM)
endfunction()
