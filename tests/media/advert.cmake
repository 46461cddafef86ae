# The advert slideshow: folder search, picture decoding, the frame, and the slideshow's rules.
nockline_add_test(tst_uAdvertFolder SOURCES tst_uAdvertFolder.cpp TAdvertTestSupport.h LIBS nockline_advert)
nockline_add_test(tst_uAdvertPicture SOURCES tst_uAdvertPicture.cpp TAdvertTestSupport.h LIBS nockline_advert)
nockline_add_test(tst_ufrmCommercial SOURCES tst_ufrmCommercial.cpp TAdvertTestSupport.h LIBS nockline_advert)
nockline_add_test(tst_uAdvertSlideshow SOURCES tst_uAdvertSlideshow.cpp TAdvertTestSupport.h LIBS nockline_advert)
# The slideshow inside the main window, on the window's own test fixture.
nockline_add_test(tst_uMainAdverts SOURCES tst_uMainAdverts.cpp TAdvertTestSupport.h LIBS nockline_mainwindow)
target_include_directories(tst_uMainAdverts PRIVATE ${PROJECT_SOURCE_DIR}/tests/main)
