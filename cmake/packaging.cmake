# Installing: the program under bin/, its manual page under share/man/man1/,
# the bash completion where bash-completion looks, and the licence and the
# changelogs under share/doc/velmora/.
include(GNUInstallDirs)
install(TARGETS velmora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (`cmake --install --strip`, and so the package) also
# drops the compiler's notes, which only a debugger would read.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/velmora\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# Files of the build that are installed gzipped, as Debian installs manual
# pages and changelogs: compressed without a name or a time in them, so
# that the same source gives the same bytes.
set(gzipped_files)
function(velmora_gzip source output)
  set(plain ${CMAKE_CURRENT_BINARY_DIR}/${output})
  add_custom_command(OUTPUT ${plain}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND gzip -9nf ${plain}
    DEPENDS ${source}
    COMMENT "Compressing ${output}")
  set(gzipped_files ${gzipped_files} ${plain}.gz PARENT_SCOPE)
endfunction()

# The manual page is kept as hand-written roff.
velmora_gzip(${CMAKE_CURRENT_SOURCE_DIR}/doc/velmora.1 velmora.1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/velmora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# bash-completion finds completions in share/bash-completion/completions of
# its own prefix, of every folder of XDG_DATA_DIRS (/usr/local/share
# among them) and of ~/.local/share; its pkg-config file says where under
# the prefix, when it is installed.
set(VELMORA_BASH_COMPLETION_DIR "" CACHE STRING
  "Where the bash completion is installed, under the install prefix (default: bash-completion's own folder)")
set(completion_dir ${VELMORA_BASH_COMPLETION_DIR})
if(NOT completion_dir)
  set(completion_dir ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_get_variable(bash_completion_dir bash-completion completionsdir)
    pkg_get_variable(bash_completion_prefix bash-completion prefix)
    if(bash_completion_dir MATCHES "^${bash_completion_prefix}/(.+)$")
      set(completion_dir ${CMAKE_MATCH_1})
    endif()
  endif()
endif()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/completions/velmora DESTINATION ${completion_dir})

# Who builds the package answers for it: packagers set their own name and
# address. The default is a placeholder of a domain kept for examples.
set(VELMORA_MAINTAINER "VELMORA developers <velmora@example.org>" CACHE STRING
  "Maintainer of the Debian package, as \"Name <address>\"")
# The package's own revision of the release, and the day it was made: both
# go into the newest entry of cmake/changelog.Debian.in.
set(VELMORA_PACKAGE_REVISION 1 CACHE STRING "Debian revision of the package")
set(VELMORA_PACKAGE_DATE "Thu, 24 Dec 2026 12:00:00 +0000")

# The machine-readable copyright file, its licence text taken from LICENSE.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${licence}")
set(copyright_holders ${CMAKE_MATCH_1})
string(FIND "${licence}" "Permission is hereby granted" licence_start)
string(SUBSTRING "${licence}" ${licence_start} -1 licence_text)
string(STRIP "${licence_text}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text "${licence_text}")
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: VELMORA

Files: *
Copyright: @copyright_holders@
License: Expat

License: Expat
 @licence_text@
" @ONLY)

# The package's changelog names each release (the newest entry comes with
# every new version or revision); what changed in it is the project's own
# changelog, installed beside it.
configure_file(cmake/changelog.Debian.in changelog.Debian.in @ONLY)
velmora_gzip(${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.in changelog.Debian)
velmora_gzip(${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md changelog)
add_custom_target(gzipped_files ALL DEPENDS ${gzipped_files})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright
              ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz
              ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `cpack` builds a Debian package of what `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "VELMORA")
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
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
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELMORA_PACKAGE_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps (from dpkg-dev) finds the libraries the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# `lp`, to which printed pages are handed.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
include(CPack)
