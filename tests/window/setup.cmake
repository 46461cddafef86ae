# The setup command on the real main window, with a phone pairing over loopback.
nockline_add_test(tst_mainwindowsetup SOURCES tst_mainwindowsetup.cpp ${window_test_helpers} LIBS nockline_app nockline_remote Qt6::WebSockets)
target_include_directories(tst_mainwindowsetup PRIVATE ${PROJECT_SOURCE_DIR}/tests/remote)
