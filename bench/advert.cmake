# Stall of the user-interface thread when a 6000 x 4000 advert is shown at a round's end.
add_executable(bench_advert_stall ${CMAKE_CURRENT_LIST_DIR}/bench_advert_stall.cpp)
target_link_libraries(bench_advert_stall PRIVATE nockline_options nockline_advert nockline_settings)
