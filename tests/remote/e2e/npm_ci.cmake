# Installs playwright-core from the lock file into DIR, unless that version is there already.
#   cmake -DNPM=<npm> -DDIR=<folder with package.json and package-lock.json> -P npm_ci.cmake
file(READ "${DIR}/package.json" wanted_json)
string(JSON wanted GET "${wanted_json}" devDependencies playwright-core)
set(installed_file "${DIR}/node_modules/playwright-core/package.json")
if(EXISTS "${installed_file}")
    file(READ "${installed_file}" installed_json)
    string(JSON installed GET "${installed_json}" version)
    if(installed STREQUAL wanted)
        message(STATUS "playwright-core ${installed} is installed")
        return()
    endif()
endif()
execute_process(COMMAND "${NPM}" ci --no-audit --no-fund --loglevel=error
    WORKING_DIRECTORY "${DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "npm ci failed (${result}): the remote page's browser test cannot run")
endif()
