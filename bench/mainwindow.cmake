# Start-up time and processor load of the main window (run under a screen, e.g. xvfb-run).
foreach(bench bench_mainwindow_startup bench_mainwindow_cpu)
    add_executable(${bench} ${CMAKE_CURRENT_LIST_DIR}/${bench}.cpp)
    target_link_libraries(${bench} PRIVATE nockline_options nockline_app)
    target_include_directories(${bench} PRIVATE ${PROJECT_SOURCE_DIR}/tests/fakes) # a sound server of its own
    # The window loads its signal sounds from the folder of the executable.
    add_custom_command(TARGET ${bench} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NOCKLINE_SIGNAL_SOUNDS} $<TARGET_FILE_DIR:${bench}>)
endforeach()
