# Load and save of the largest settings files the program accepts, in their costliest shapes.
add_executable(bench_settings_file ${CMAKE_CURRENT_LIST_DIR}/bench_settings_file.cpp)
target_link_libraries(bench_settings_file PRIVATE nockline_options nockline_settings)
