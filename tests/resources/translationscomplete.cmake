# cmake -DLUPDATE=... -DSOURCE_DIR=... "-DFOLDERS=clock;settings;..." -DWORK_DIR=... -P translationscomplete.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB catalogues ${SOURCE_DIR}/resources/translations/*.ts)
foreach(catalogue IN LISTS catalogues)
    get_filename_component(name ${catalogue} NAME)
    file(COPY ${catalogue} DESTINATION ${WORK_DIR})
    execute_process(
        COMMAND ${LUPDATE} -locations none -no-ui-lines ${FOLDERS} -ts ${WORK_DIR}/${name}
        WORKING_DIRECTORY ${SOURCE_DIR}
        RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${name}: ${errors}")
    endif()
    file(READ ${WORK_DIR}/${name} text)
    string(REGEX MATCHALL "<source>[^<]*</source>\n[ ]*<translation type=\"(unfinished|vanished|obsolete)\"" stale "${text}")
    if(stale)
        string(REPLACE ";" "\n" stale "${stale}")
        message(FATAL_ERROR "${name} is not up to date with the code (run the nockline_lupdate target and translate):\n${stale}")
    endif()
endforeach()
message(STATUS "Every catalogue holds every text of the code")
