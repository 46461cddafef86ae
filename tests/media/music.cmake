# Background music: player logic on fakes, folder scan, and real playback of generated MP3s.
nockline_add_test(tst_musicplayer SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_musicplayer.cpp LIBS nockline_music)
nockline_add_test(tst_musicfolder SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_musicfolder.cpp LIBS nockline_music)

set(music_fixtures ${CMAKE_CURRENT_BINARY_DIR}/music_fixtures)
nockline_add_mp3_fixture(${music_fixtures}/a.mp3 SECONDS 2 FREQUENCY 440)
nockline_add_mp3_fixture(${music_fixtures}/b.mp3 SECONDS 2 FREQUENCY 660)
nockline_add_test(tst_musicplayback SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_musicplayback.cpp LIBS nockline_music)
if(NOCKLINE_FFMPEG)
    file(MAKE_DIRECTORY ${music_fixtures})
    target_sources(tst_musicplayback PRIVATE ${music_fixtures}/a.mp3 ${music_fixtures}/b.mp3)
    target_compile_definitions(tst_musicplayback PRIVATE NOCKLINE_MUSIC_FIXTURES="${music_fixtures}")
endif()
# Qt 6.4's FFmpeg back end crashes without an audio device; GStreamer plays MP3s headless.
set_property(TEST tst_musicplayback APPEND PROPERTY ENVIRONMENT "QT_MEDIA_BACKEND=gstreamer")

# The main window's music command, on the fake media player.
if(TARGET nockline_app)
    nockline_add_test(tst_mainwindowmusic SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_mainwindowmusic.cpp LIBS nockline_app)
    target_include_directories(tst_mainwindowmusic PRIVATE ${PROJECT_SOURCE_DIR}/tests/window)
endif()
