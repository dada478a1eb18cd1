# `cpack -G DEB` in the build folder makes velk_<version>_<arch>.deb for
# /usr; its dependencies come from the libraries the binaries link.
set(CPACK_PACKAGE_NAME velk)
set(CPACK_PACKAGE_VENDOR "The Velk developers")
# The project has no address of its own yet: .invalid (RFC 2606) says so
# where Debian asks for a maintainer's mail address.
set(CPACK_PACKAGE_CONTACT "The Velk developers <velk@velk.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Othello board, computer opponent and tournament games database")
# Debian's lines stay within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Velk plays Othello against the user, with an opening book and its own\n"
  "engine, keeps named games in a collection, and studies an archive of\n"
  "tournament games: statistics of the moves played next, the list of\n"
  "matching games and their export as text diagrams.\n"
  "\n"
  "Its engine also runs on its own, as velk-engine: it speaks the NBoard\n"
  "protocol to other Othello programs and solves files of positions.\n"
  "\n"
  "In French, English and Spanish.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not name: the window system's plug-in of Qt; and
# Qt's translations of its own buttons in the three languages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
