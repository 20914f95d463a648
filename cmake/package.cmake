# CPack: a Debian package of the Linux installation (scripts/package), or a
# zip of the 32-bit Windows programs from the cross-build.
set(CPACK_PACKAGE_NAME tolva-duzere)
set(CPACK_PACKAGE_VENDOR "The Tolva Duzere developers")
set(CPACK_PACKAGE_CONTACT "The Tolva Duzere developers <tolva-duzere@zelmo.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bring-up checker for the Norvalis-Tolva programmer board")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Tolva Duzere brings up a Norvalis-Tolva programmer board that has been\n"
       "built or repaired. It finds the board over USB or on a parallel port,\n"
       "identifies it, and walks the user through six hardware tests (the supplies\n"
       "Vcc and Vpp, the switches XVcc and XVpp, thirteen logic signals and the\n"
       "input X1) while they measure. A simulated board lets the program be tried\n"
       "without hardware; tolva-duzere-cli runs the same workflows from scripts.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_PACKAGE_CHECKSUM SHA256)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME tolva-duzere-${PROJECT_VERSION}-windows-i686)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TOLVA_SITE_URL})
  # The shared libraries give most of Depends; the window also needs a Qt
  # platform plugin to open on X11 or Wayland, and a font with the metrics it
  # was laid out for.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
  # Qt's own texts (standard dialogs and buttons) in the interface language.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
      "fonts-liberation2 | fonts-dejavu-core, qt6-translations-l10n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
      ${PROJECT_SOURCE_DIR}/packaging/debian/postinst ${PROJECT_SOURCE_DIR}/packaging/debian/postrm)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
endif()

include(CPack)
