# Installing the window and packaging the whole program as a .deb.
install(TARGETS Tallyforge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES tallyforge.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/icons/tallyforge.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tallyforge RENAME copyright)

set(CPACK_PACKAGE_NAME tallyforge)
set(CPACK_PACKAGE_VENDOR "a equipe do Tallyforge")
set(CPACK_PACKAGE_CONTACT "a equipe do Tallyforge")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the SVG plugins
# draw the window icon, and the Arial-metric font keeps the captions fitting.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, fonts-liberation2")
include(CPack)
