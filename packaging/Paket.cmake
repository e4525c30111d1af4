# The Debian package: `cmake --build build --target package` writes
# build/kelmo_<version>_amd64.deb with everything `cmake --install` puts
# under /usr. Its library dependencies come from the binaries themselves
# (dpkg-shlibdeps); only what the programs need at run time but do not link
# is named by hand.

# What every Debian package carries in its documentation folder.
set(KELMO_DOKU ${CMAKE_INSTALL_DATADIR}/doc/kelmo)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in changelog @ONLY)
set(KELMO_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${KELMO_CHANGELOG}
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > ${KELMO_CHANGELOG}
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog
  COMMENT "Compressing the package changelog")
add_custom_target(kelmo_changelog ALL DEPENDS ${KELMO_CHANGELOG})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${KELMO_CHANGELOG} DESTINATION ${KELMO_DOKU})
# Manual pages, English and German, compressed as Debian wants them.
foreach(programm KELMO KELMOAuswertung KELMOBericht KELMOSammlung)
  foreach(sprache "" de)
    set(quelle ${CMAKE_CURRENT_LIST_DIR}/man/${sprache}/${programm}.1)
    set(seite ${CMAKE_CURRENT_BINARY_DIR}/man/${sprache}/${programm}.1)
    configure_file(${quelle} ${seite} @ONLY)
    add_custom_command(OUTPUT ${seite}.gz
      COMMAND gzip -9 -n -c ${seite} > ${seite}.gz
      DEPENDS ${seite} ${quelle})
    list(APPEND KELMO_MANSEITEN ${seite}.gz)
    install(FILES ${seite}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${sprache}/man1)
  endforeach()
endforeach()
add_custom_target(kelmo_manseiten ALL DEPENDS ${KELMO_MANSEITEN})


set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelmo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# No maintainer address has been published. Debian insists on one, so the
# default lies in the reserved .invalid domain, where no mail can arrive.
set(KELMO_PAKET_BETREUER "Vandrik-QXT <kelmo@vandrik-qxt.invalid>" CACHE STRING
  "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELMO_PAKET_BETREUER}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Arial's metrics come from Liberation Sans; the standard dialogs speak
# German only with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
# The desktop's viewer that "PDF öffnen" hands the report to.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
file(READ ${CMAKE_CURRENT_LIST_DIR}/beschreibung.txt CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
include(CPack)
