# The Debian package: cd build/release && cpack -G DEB  ->  nockline_<version>_amd64.deb
# Its dependencies come from the program's shared libraries (dpkg-shlibdeps, in dpkg-dev);
# what the program loads at run time without linking it is named here.

# An install or a package takes what is built and builds nothing itself: building "nockline"
# builds everything they hold, and packaging does not build the whole test suite first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_PACKAGE_NAME nockline)
set(CPACK_PACKAGE_VENDOR "Veldmark")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "full-screen shooting clock for target archery")
set(CPACK_PACKAGE_DESCRIPTION
    "A full-screen clock for the shooting line of an archery tournament: it counts down the
preparation, shooting and closing periods in big digits, shows the waves, sounds the
signals, plays music, shows sponsor pictures and can be driven from a phone on the local
network.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Veldmark Nockline developers <nockline@veldmark.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Installed with it unless asked not to: the background music's MP3s play through GStreamer,
# the adverts may be pictures in formats beyond Qt's own, the wave strip is drawn in DejaVu
# and Qt's own buttons (OK, Cancel) speak the operator's language with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-good, qt6-image-formats-plugins, fonts-dejavu-core, qt6-translations-l10n")

include(CPack)
