# Gap between two songs of the background music, on real playback.
if(NOCKLINE_FFMPEG)
    set(bench_music ${CMAKE_CURRENT_BINARY_DIR}/music_fixtures)
    file(MAKE_DIRECTORY ${bench_music})
    nockline_add_mp3_fixture(${bench_music}/one_a.mp3 SECONDS 1 FREQUENCY 440)
    nockline_add_mp3_fixture(${bench_music}/one_b.mp3 SECONDS 1 FREQUENCY 550)
    add_executable(bench_music_gap ${CMAKE_CURRENT_LIST_DIR}/bench_music_gap.cpp
        ${bench_music}/one_a.mp3 ${bench_music}/one_b.mp3)
    target_compile_definitions(bench_music_gap PRIVATE NOCKLINE_BENCH_MUSIC="${bench_music}")
    target_link_libraries(bench_music_gap PRIVATE nockline_options nockline_music)
endif()
