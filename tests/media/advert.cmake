# The advert slideshow: folder search, picture decoding, the frame, and the slideshow's rules.
nockline_add_test(tst_advertfolder SOURCES tst_advertfolder.cpp adverttestsupport.h LIBS nockline_advert)
nockline_add_test(tst_advertpicture SOURCES tst_advertpicture.cpp adverttestsupport.h LIBS nockline_advert)
nockline_add_test(tst_advertwindow SOURCES tst_advertwindow.cpp adverttestsupport.h LIBS nockline_advert)
nockline_add_test(tst_advertslideshow SOURCES tst_advertslideshow.cpp adverttestsupport.h LIBS nockline_advert)
# The slideshow inside the main window, on the window's own test fixture.
nockline_add_test(tst_mainwindowadverts SOURCES tst_mainwindowadverts.cpp adverttestsupport.h LIBS nockline_app)
target_include_directories(tst_mainwindowadverts PRIVATE ${PROJECT_SOURCE_DIR}/tests/window)
