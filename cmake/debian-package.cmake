# The Debian package of the program (make deb): CPack's DEB generator over the install rules,
# those of src/app (the program, its desktop entry, icons, AppStream file and MIME type) and the
# ones below (the manual page, the user guides, the changelog and the copyright file in Debian's
# places).
# dpkg-shlibdeps finds the packages of the libraries the program links.
include(GNUInstallDirs)

# Debian wants manual pages, changelogs and documentation above 4 KiB compressed with gzip -9n:
# the most, without the file's name and time, so that the same text gives the same bytes.
function(install_gzipped source destination)
  get_filename_component(name "${source}" NAME)
  set(gzipped "${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}.gz")
  file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/gzipped")
  execute_process(COMMAND gzip -9n --stdout "${source}" OUTPUT_FILE "${gzipped}"
                  COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
  install(FILES "${gzipped}" DESTINATION "${destination}")
endfunction()

install_gzipped(${PROJECT_SOURCE_DIR}/assets/save-editor.1 ${CMAKE_INSTALL_MANDIR}/man1)
install_gzipped(${PROJECT_SOURCE_DIR}/packaging/debian/changelog
                ${CMAKE_INSTALL_DATADIR}/doc/save-editor)
# The user guides, one a language: guide-en.md.gz, guide-zh-CN.md.gz and guide-zh-TW.md.gz.
foreach(guide guide-en.md guide-zh-CN.md guide-zh-TW.md)
  install_gzipped(${PROJECT_SOURCE_DIR}/docs/${guide} ${CMAKE_INSTALL_DATADIR}/doc/save-editor)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/save-editor)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME save-editor)
set(CPACK_PACKAGE_CONTACT
    "Seed d096dab0 maintainers <maintainers@users.noreply.c-seed-d096dab0.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "editor of the characters, items and money in the saves of 青崖群侠记")
set(CPACK_PACKAGE_DESCRIPTION
    "An editor for the save files (*.sav) of the turn-based strategy role-playing
game 青崖群侠记. It shows a character's values, equipment and inventory and the
party's money, and writes the character's nickname, level, experience,
strength, energy and combat values, its four inventory slots and the money
back into the save, in place and after a backup. It follows the game's own
writes to the save, and speaks simplified or traditional Chinese after the
system's language.")
# save-editor_<version>_amd64.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The conversion tables OpenCC loads at run time; the libraries come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libopencc-data)
# Without a font that has Chinese characters the window shows boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
