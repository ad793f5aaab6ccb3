# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in the build folder writes
# trichrome-converter_<version>_<arch>.deb from this folder's install rules.

set(CPACK_PACKAGE_NAME trichrome-converter)
set(CPACK_PACKAGE_VENDOR "Tri Chrome Converter")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "convert scalable fonts into sub-pixel Palm OS font databases")
# The extended description, wrapped for a terminal: dpkg shows it as it stands.
# One program a line, whichever are built.
set(held "")
if(TARGET trichrome-window)
  list(APPEND held "the window, trichrome-converter")
endif()
list(APPEND held "the command line for build scripts, trichrome-convert")
if(TARGET trichrome-inspect)
  list(APPEND held "a reader of font databases, trichrome-inspect")
endif()
string(JOIN ",\n" held ${held})
set(CPACK_PACKAGE_DESCRIPTION
    "Tri Chrome Converter turns a scalable font (TrueType or OpenType, chosen by
family, point size, bold and italic) into a font database (.pdb) for a Palm OS
handheld. Every glyph is rendered at three sub-pixel columns per screen pixel,
one bit each, so that text on the handheld's colour screen comes out crisp.

The package holds ${held},\nand their manual pages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(TRICHROME_PACKAGE_MAINTAINER "Tri Chrome Converter maintainers <maintainers@trichrome.invalid>"
    CACHE STRING "The Debian package's Maintainer field: a name and an address")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TRICHROME_PACKAGE_MAINTAINER})

# The package's documents where Debian looks for them, also for `cmake --install`: the
# copyright file (machine-readable: our licence and those of the libraries the programs
# use) and, the package being native, the changelog as changelog.gz, made from
# CHANGELOG.md's released sections.
set(package_docs ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
set(debian_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${debian_changelog}
  COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/debian-changelog.py
          ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CPACK_PACKAGE_NAME}
          ${TRICHROME_PACKAGE_MAINTAINER} ${debian_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_SOURCE_DIR}/debian-changelog.py
  VERBATIM)
add_custom_target(debian-changelog ALL DEPENDS ${debian_changelog})
install(FILES copyright ${debian_changelog} DESTINATION ${package_docs})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the programs themselves, but for fontconfig, which they load only
# to look up a family (platform/FontconfigLibrary.cpp); Qt's platform plugins are only a
# recommendation of its GUI library, and the window cannot open without them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS libfontconfig1)
if(TARGET trichrome-window)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfontconfig1, qt6-qpa-plugins")
endif()

include(CPack)
