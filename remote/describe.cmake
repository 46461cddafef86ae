# The window that explains the remote control (Qt Widgets), with its pictures.
find_package(Qt6 REQUIRED COMPONENTS Widgets Svg)

nockline_add_library(nockline_describeremote
    SOURCES
        remotedescriptiondialog.h
        remotedescriptiondialog.cpp
        remotedescriptionconnect.cpp
    LIBS
        nockline_common_gui
        nockline_remote
        Qt6::Widgets
        Qt6::Svg)
# qt_add_resources links the pictures as objects, so no consumer of the static library loses them.
# The phone pictures are the real remote page in each of its languages, made by
# tests/remote/e2e/make_describe_pictures.cjs.
set(NOCKLINE_PHONE_PICTURES)
foreach(language en de fr nl es it)
    list(APPEND NOCKLINE_PHONE_PICTURES describe/${language}/PhoneConnect.png describe/${language}/PhoneControl.png)
endforeach()
qt_add_resources(nockline_describeremote "nockline_describeremote_pictures"
    PREFIX "/describe"
    BASE describe
    FILES
        describe/VeldmarkBanner.svg
        ${NOCKLINE_PHONE_PICTURES})
