# Lateness of the clock's whole-second reports on the production time sources.
add_executable(bench_clock_latency ${CMAKE_CURRENT_LIST_DIR}/bench_clock_latency.cpp)
target_link_libraries(bench_clock_latency PRIVATE nockline_options nockline_clock)
