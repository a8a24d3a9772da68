# What `cmake --install` puts in place; scripts/package.sh makes the Debian package of it with debhelper
# (debian/). The program finds its assets at ../share/duvuve/assets from its own folder, so any prefix and
# any program folder (bin/, or games/ in the package) work.
include(GNUInstallDirs)

install(TARGETS duvuve RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/duvuve/assets)
# The menu entry and the software centres' entry share the reverse-DNS id org.duvuve.duvuve.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.duvuve.duvuve.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.duvuve.duvuve.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/duvuve.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# A build folder looks like an unpacked program: assets/ beside the executable.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
