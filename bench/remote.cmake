# Remote control under load: command round trips with 50 remotes, UI stall under a pairing flood.
add_executable(bench_remote ${CMAKE_CURRENT_LIST_DIR}/bench_remote.cpp)
target_link_libraries(bench_remote PRIVATE nockline_options nockline_remote Qt6::Gui Qt6::WebSockets)
