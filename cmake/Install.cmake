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

# Manual pages and the changelog compressed as Debian wants them: gzip -9, without name or time, so
# that a build of the same sources gives the same bytes.
set(install_data ${CMAKE_BINARY_DIR}/install-data)
file(MAKE_DIRECTORY ${install_data}/man ${install_data}/completion ${install_data}/doc)
set(compressed)
foreach(page glyphmason glyphmason-cli)
  add_custom_command(OUTPUT ${install_data}/man/${page}.1.gz
                     COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/man/${page}.1 > ${install_data}/man/${page}.1.gz
                     DEPENDS ${CMAKE_SOURCE_DIR}/man/${page}.1 VERBATIM)
  list(APPEND compressed ${install_data}/man/${page}.1.gz)
endforeach()
add_custom_command(OUTPUT ${install_data}/doc/changelog.gz
                   COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/data/debian/changelog > ${install_data}/doc/changelog.gz
                   DEPENDS ${CMAKE_SOURCE_DIR}/data/debian/changelog VERBATIM)
# The completion of each shell, written by the program from its own option table.
set(completions ${install_data}/completion/glyphmason-cli ${install_data}/completion/_glyphmason-cli
                ${install_data}/completion/glyphmason-cli.fish)
add_custom_command(
  OUTPUT ${completions}
  COMMAND glyphmason-cli completion bash > ${install_data}/completion/glyphmason-cli
  COMMAND glyphmason-cli completion zsh > ${install_data}/completion/_glyphmason-cli
  COMMAND glyphmason-cli completion fish > ${install_data}/completion/glyphmason-cli.fish
  DEPENDS glyphmason-cli VERBATIM)
# Made by every build; scripts/install and scripts/package, which build only the programs, name it.
add_custom_target(glyphmason_installed_data ALL DEPENDS ${compressed} ${install_data}/doc/changelog.gz ${completions})

install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${install_data}/completion/glyphmason-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${install_data}/completion/_glyphmason-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${install_data}/completion/glyphmason-cli.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
install(FILES data/debian/copyright ${install_data}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/glyphmason)

# find_package(Glyphmason) in other projects: glyphmason_add_toolbar.
include(CMakePackageConfigHelpers)
write_basic_package_version_file(${install_data}/GlyphmasonConfigVersion.cmake COMPATIBILITY SameMajorVersion
                                 ARCH_INDEPENDENT)
install(FILES cmake/GlyphmasonConfig.cmake cmake/GlyphmasonToolbar.cmake ${install_data}/GlyphmasonConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_DATADIR}/cmake/Glyphmason)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glyphmason)
set(CPACK_PACKAGE_VENDOR "The Glyphmason developers")
set(CPACK_PACKAGE_CONTACT "The Glyphmason developers <glyphmason@glyphmason.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "assemble toolbar image strips from picture files")
# One string of lines shorter than 80 characters: several strings would be joined as a CMake list,
# each line after the first starting with ";".
set(CPACK_PACKAGE_DESCRIPTION
    "Glyphmason builds the image strips that toolbars and image lists load from
picture files: add pictures to a list, order them, apply effects with undo and
redo, and export the checked ones as one strip of equal cells, optionally one
file per cell. glyphmason-cli does the same from scripts and build systems.")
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
# Folders as Debian's own packages have them (0755), whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
include(CPack)
