# Remote control under load: command round trips with 50 remotes, UI stall under a pairing flood.
add_executable(bench_remote ${CMAKE_CURRENT_LIST_DIR}/bench_remote.cpp)
target_link_libraries(bench_remote PRIVATE nockline_options nockline_remote Qt6::Gui Qt6::WebSockets Qt6::Network)
# The main window's repaints and a paired remote's round trips while the remote control is attacked.
add_executable(bench_remote_load ${CMAKE_CURRENT_LIST_DIR}/bench_remote_load.cpp)
target_link_libraries(bench_remote_load PRIVATE nockline_options nockline_app nockline_remote)
add_custom_command(TARGET bench_remote_load POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NOCKLINE_SIGNAL_SOUNDS} $<TARGET_FILE_DIR:bench_remote_load>)
# Follower displays: their second changes against the main window's, and its repaints with 50 of them.
add_executable(bench_displays ${CMAKE_CURRENT_LIST_DIR}/bench_displays.cpp)
target_link_libraries(bench_displays PRIVATE nockline_options nockline_app nockline_remote)
target_compile_definitions(bench_displays PRIVATE NOCKLINE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_custom_command(TARGET bench_displays POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NOCKLINE_SIGNAL_SOUNDS} $<TARGET_FILE_DIR:bench_displays>)
# Lock-outs: after wrong proofs of each kind from 40 addresses, how long a phone with the password waits.
add_executable(bench_remote_lockout ${CMAKE_CURRENT_LIST_DIR}/bench_remote_lockout.cpp)
target_link_libraries(bench_remote_lockout PRIVATE nockline_options nockline_remote Qt6::Gui)
target_include_directories(bench_remote_lockout PRIVATE ${PROJECT_SOURCE_DIR}/tests/remote)
# A crowd of unpaired WebSockets holding every place, reopening when dropped; a phone's attempts.
add_executable(bench_remote_crowd ${CMAKE_CURRENT_LIST_DIR}/bench_remote_crowd.cpp)
target_link_libraries(bench_remote_crowd PRIVATE nockline_options nockline_remote Qt6::Gui)
target_include_directories(bench_remote_crowd PRIVATE ${PROJECT_SOURCE_DIR}/tests/remote)
# Restarts: the program killed at a random moment of a round and started again; a phone and a
# display that retry as their pages do: how soon each is back.
add_executable(bench_remote_restart_host ${PROJECT_SOURCE_DIR}/tests/remote/tst_remoterestart_host.cpp)
target_link_libraries(bench_remote_restart_host PRIVATE nockline_options nockline_app)
target_compile_definitions(bench_remote_restart_host PRIVATE NOCKLINE_PROGRAM_DIR="$<TARGET_FILE_DIR:bench_remote_restart_host>")
add_custom_command(TARGET bench_remote_restart_host POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NOCKLINE_SIGNAL_SOUNDS} $<TARGET_FILE_DIR:bench_remote_restart_host>)
add_executable(bench_remote_restart ${CMAKE_CURRENT_LIST_DIR}/bench_remote_restart.cpp)
target_link_libraries(bench_remote_restart PRIVATE nockline_options nockline_remote Qt6::WebSockets)
target_compile_definitions(bench_remote_restart PRIVATE NOCKLINE_RESTART_HOST="$<TARGET_FILE:bench_remote_restart_host>")
add_dependencies(bench_remote_restart bench_remote_restart_host)
