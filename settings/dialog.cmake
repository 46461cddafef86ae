# The setup dialog (Qt Widgets), apart from the QtCore-only settings record.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

nockline_add_library(nockline_setupdialog
    SOURCES
        uSetupPlatform.h
        uSetupPlatform.cpp
        uSetupPlatformQt.h
        uSetupPlatformQt.cpp
        uSetupDesktop.h
        uSetupDesktop.cpp
        uSetupDesktopCreate.cpp
    LIBS
        nockline_common_gui
        nockline_settings
        Qt6::Widgets)
