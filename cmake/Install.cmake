# What `cmake --install` puts in place, and the Debian package `cpack` makes of it. The program finds its
# assets at ../share/duvuve/assets from its own folder, so any prefix works.
include(GNUInstallDirs)

install(TARGETS duvuve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/duvuve/assets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/duvuve.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/duvuve.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# A build folder looks like an unpacked program: assets/ beside the executable.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME duvuve)
set(CPACK_PACKAGE_VENDOR "DuvUve")
set(CPACK_PACKAGE_CONTACT "DuvUve developers <duvuve@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Spinning-top arena game: bump the bots out of the ring")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer a spinning top with a finger or the mouse and bump bot tops out of a round arena; gold, levels, a shop and boosts between battles.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The linked libraries come from dpkg-shlibdeps. What is opened at run time is named here: the font, and
# EGL and GL ES, which libepoxy loads by name, with Mesa's drivers behind them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libegl1, libgles2, libegl-mesa0, libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
