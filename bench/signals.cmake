# Signals heard on a recorded PulseAudio null sink (needs pulseaudio, pulseaudio-utils, sox, stress-ng).
add_executable(bench_signals ${CMAKE_CURRENT_LIST_DIR}/bench_signals.cpp)
target_link_libraries(bench_signals PRIVATE nockline_options nockline_sound nockline_clock)
target_include_directories(bench_signals PRIVATE ${PROJECT_SOURCE_DIR}/tests/fakes)
add_custom_command(TARGET bench_signals POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NOCKLINE_SIGNAL_SOUNDS} $<TARGET_FILE_DIR:bench_signals>)
