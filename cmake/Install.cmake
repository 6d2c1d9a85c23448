# What `cmake --install` puts under the prefix, and the Debian package CPack builds from it.
include(GNUInstallDirs)

set(GLYPHMASON_APP_ID org.glyphmason.Glyphmason)

install(TARGETS glyphmason glyphmason-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS glyphmason-render RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/glyphmason)
install(FILES data/applications/${GLYPHMASON_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/mime/${GLYPHMASON_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES data/metainfo/${GLYPHMASON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY data/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES man/glyphmason.1 man/glyphmason-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/bash-completion/glyphmason-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glyphmason)
set(CPACK_PACKAGE_VENDOR "The Glyphmason developers")
set(CPACK_PACKAGE_CONTACT "The Glyphmason developers <glyphmason@glyphmason.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "assemble toolbar image strips from picture files")
set(CPACK_PACKAGE_DESCRIPTION
    "Glyphmason builds the image strips that toolbars and image lists load from picture files: add\n"
    "pictures to a list, order them, apply effects with undo and redo, and export the checked ones\n"
    "as one strip of equal cells, optionally one file per cell. glyphmason-cli does the same from\n"
    "scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://glyphmason.org")
# The dependencies come from the libraries the programs link (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# ImageMagick loads its WMF coder at run time, and the programs open libemf2svg at run time, so no
# linked library names the packages that hold them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libmagickcore-6.q16-6-extra, libemf2svg1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
set(CPACK_STRIP_FILES ON)
include(CPack)
