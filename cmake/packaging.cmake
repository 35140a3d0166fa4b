# Installing: the program under bin/, its manual page under share/man/man1/.
include(GNUInstallDirs)
install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page is kept as hand-written roff; the build only compresses it,
# as Debian installs manual pages.
set(manual_source ${CMAKE_CURRENT_SOURCE_DIR}/doc/velmora.1)
set(manual_page ${CMAKE_CURRENT_BINARY_DIR}/velmora.1.gz)
add_custom_command(OUTPUT ${manual_page}
  COMMAND ${CMAKE_COMMAND} -E copy ${manual_source} ${CMAKE_CURRENT_BINARY_DIR}/velmora.1
  COMMAND gzip -9nf ${CMAKE_CURRENT_BINARY_DIR}/velmora.1
  DEPENDS ${manual_source}
  COMMENT "Compressing the manual page")
add_custom_target(manual_page ALL DEPENDS ${manual_page})
install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# `cpack` builds a Debian package of what `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "VELMORA")
set(CPACK_PACKAGE_CONTACT "VELMORA maintainers <velmora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keep dial-up BBS on-line time within a monthly money budget")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "VELMORA turns a monthly money budget for up to six bulletin board systems\n"
  "into minutes per month and per day, keeps a month chart per board of budget\n"
  "against the on-line time logged after each call, and starts each new month\n"
  "for all boards at once. A full-screen program for an 80x25 text terminal;\n"
  "calls can also be logged from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (from dpkg-dev) finds the ncurses runtime the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-bsd | lpr")
include(CPack)
