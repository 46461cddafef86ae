# The advert slideshow: folder search, background picture decoding, the frame over the time area.
nockline_add_library(nockline_advert
    SOURCES
        uAdvertFolder.h
        uAdvertFolder.cpp
        uAdvertPicture.h
        uAdvertPicture.cpp
        uAdvertImage.h
        uAdvertImage.cpp
        ufrmCommercial.h
        ufrmCommercial.cpp
        uAdvertSlideshow.h
        uAdvertSlideshow.cpp
    LIBS
        nockline_common
        nockline_settings
        Qt6::Widgets
        Qt6::Concurrent)
