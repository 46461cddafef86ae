# The remote page in Debian's headless Chromium, driven by playwright-core, against the real
# program's main window. A set-up test installs playwright-core from npm into the build tree first.
find_program(NOCKLINE_NPM npm)
find_program(NOCKLINE_CHROMIUM NAMES chromium chromium-browser)
if(NOT (NOCKLINE_NODE AND NOCKLINE_NPM AND TARGET nockline))
    message(WARNING "node, npm or the program missing: the remote page's browser test is not run")
    return()
endif()
set(nockline_e2e_dir ${CMAKE_CURRENT_BINARY_DIR}/e2e)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package.json ${nockline_e2e_dir}/package.json COPYONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/package-lock.json ${nockline_e2e_dir}/package-lock.json COPYONLY)
add_test(NAME tst_remote_page_e2e_setup
    COMMAND ${CMAKE_COMMAND} -DNPM=${NOCKLINE_NPM} -DDIR=${nockline_e2e_dir} -P ${CMAKE_CURRENT_LIST_DIR}/npm_ci.cmake)
set_tests_properties(tst_remote_page_e2e_setup PROPERTIES FIXTURES_SETUP nockline_remote_e2e TIMEOUT 600)
# The program's main window on loopback, printing its page address and password for the test.
add_executable(tst_remote_page_host ${CMAKE_CURRENT_LIST_DIR}/tst_remote_page_host.cpp)
target_link_libraries(tst_remote_page_host PRIVATE nockline_options nockline_app)
target_compile_definitions(tst_remote_page_host PRIVATE NOCKLINE_PROGRAM_DIR="$<TARGET_FILE_DIR:nockline>")
add_dependencies(tst_remote_page_host nockline) # its signal sounds
add_test(NAME tst_remote_page_e2e
    COMMAND ${NOCKLINE_NODE} ${CMAKE_CURRENT_LIST_DIR}/tst_remote_page.cjs $<TARGET_FILE:tst_remote_page_host>)
set_tests_properties(tst_remote_page_e2e PROPERTIES
    FIXTURES_REQUIRED nockline_remote_e2e
    ENVIRONMENT "NODE_PATH=${nockline_e2e_dir}/node_modules;NOCKLINE_CHROMIUM=${NOCKLINE_CHROMIUM}"
    TIMEOUT 300)

# The phone page during a final shot alternately.
add_test(NAME tst_remote_alternating_e2e
    COMMAND ${NOCKLINE_NODE} ${CMAKE_CURRENT_LIST_DIR}/tst_remote_alternating.cjs $<TARGET_FILE:tst_remote_page_host>)
set_tests_properties(tst_remote_alternating_e2e PROPERTIES
    FIXTURES_REQUIRED nockline_remote_e2e
    ENVIRONMENT "NODE_PATH=${nockline_e2e_dir}/node_modules;NOCKLINE_CHROMIUM=${NOCKLINE_CHROMIUM}"
    TIMEOUT 300)

# Follower displays: three pages on /display against the real main window.
add_executable(tst_display_page_host ${CMAKE_CURRENT_LIST_DIR}/tst_display_page_host.cpp)
target_link_libraries(tst_display_page_host PRIVATE nockline_options nockline_app)
target_compile_definitions(tst_display_page_host PRIVATE NOCKLINE_PROGRAM_DIR="$<TARGET_FILE_DIR:nockline>")
add_dependencies(tst_display_page_host nockline)
add_test(NAME tst_display_page_e2e
    COMMAND ${NOCKLINE_NODE} ${CMAKE_CURRENT_LIST_DIR}/tst_display_page.cjs $<TARGET_FILE:tst_display_page_host>)
set_tests_properties(tst_display_page_e2e PROPERTIES
    FIXTURES_REQUIRED nockline_remote_e2e
    ENVIRONMENT "NODE_PATH=${nockline_e2e_dir}/node_modules;NOCKLINE_CHROMIUM=${NOCKLINE_CHROMIUM}"
    TIMEOUT 300)
# A follower display during a final shot alternately, against the same host.
add_test(NAME tst_display_alternating_e2e
    COMMAND ${NOCKLINE_NODE} ${CMAKE_CURRENT_LIST_DIR}/tst_display_alternating.cjs $<TARGET_FILE:tst_display_page_host>)
set_tests_properties(tst_display_alternating_e2e PROPERTIES
    FIXTURES_REQUIRED nockline_remote_e2e
    ENVIRONMENT "NODE_PATH=${nockline_e2e_dir}/node_modules;NOCKLINE_CHROMIUM=${NOCKLINE_CHROMIUM}"
    TIMEOUT 300)
# The follower page's layout over a table of screens, from its files with the feed faked.
add_test(NAME tst_display_layout_e2e
    COMMAND ${NOCKLINE_NODE} ${CMAKE_CURRENT_LIST_DIR}/tst_display_layout.cjs ${PROJECT_SOURCE_DIR}/remote/web)
set_tests_properties(tst_display_layout_e2e PROPERTIES
    FIXTURES_REQUIRED nockline_remote_e2e
    ENVIRONMENT "NODE_PATH=${nockline_e2e_dir}/node_modules;NOCKLINE_CHROMIUM=${NOCKLINE_CHROMIUM}"
    TIMEOUT 300)
