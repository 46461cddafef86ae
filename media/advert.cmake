# The advert slideshow: folder search, background picture decoding, the frame over the time area.
nockline_add_library(nockline_advert
    SOURCES
        advertfolder.h
        advertfolder.cpp
        advertpicture.h
        advertpicture.cpp
        advertimage.h
        advertimage.cpp
        advertwindow.h
        advertwindow.cpp
        advertslideshow.h
        advertslideshow.cpp
    LIBS
        nockline_common
        nockline_settings
        Qt6::Widgets
        Qt6::Concurrent)
