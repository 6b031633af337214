# Installation (cmake --install) and the Debian package (cpack -G DEB).
#
# Layout under the prefix: bin/zalvar and bin/zalvar-calc; zalvar-calc's PDF module in
# the library folder's zalvar/, where the program looks for it; share/zalvar/RTF and
# share/zalvar/help, the shipped texts the program finds through ../share/zalvar beside
# its executable; the desktop entry, icons, MIME type of the case files and manual pages
# where the desktop and man look for them.
include(GNUInstallDirs)

set(zalvar_dist ${PROJECT_SOURCE_DIR}/dist)
set(zalvar_share ${CMAKE_INSTALL_DATADIR}/zalvar)

install(TARGETS zalvar-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
get_property(zalvar_pdf_destination GLOBAL PROPERTY ZALVAR_PDF_MODULE_DESTINATION)
install(TARGETS zalvar_pdf LIBRARY DESTINATION ${zalvar_pdf_destination})
if(TARGET zalvar)
  install(TARGETS zalvar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# share/zalvar marks the installed layout: the program keeps the user's files out of
# its own folder then. It is there even when no texts are shipped.
install(DIRECTORY DESTINATION ${zalvar_share})
# The shipped texts; either folder may be absent from a checkout, and files added to
# them are installed without configuring again.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/RTF/ DESTINATION ${zalvar_share}/RTF OPTIONAL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/help/ DESTINATION ${zalvar_share}/help OPTIONAL)

if(TARGET zalvar)
  install(FILES ${zalvar_dist}/zalvar.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${zalvar_dist}/icons/zalvar.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  # The PNGs are rendered from the SVG: rsvg-convert -w N -h N zalvar.svg -o zalvar-N.png
  foreach(size 48 256)
    install(FILES ${zalvar_dist}/icons/zalvar-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME zalvar.png)
  endforeach()
endif()
install(FILES ${zalvar_dist}/zalvar.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# Manual pages and the changelog, compressed as Debian keeps them. Sanitizer and
# fuzzing trees are never installed, and their zalvar-calc is no program to run while
# building.
if(NOT ZALVAR_SANITIZE AND NOT ZALVAR_FUZZ)
  set(zalvar_man ${CMAKE_CURRENT_BINARY_DIR}/man)
  add_custom_command(
    OUTPUT ${zalvar_man}/zalvar-calc.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zalvar_man}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:zalvar-calc> -DNAME=zalvar-calc
            -DVERSION=${PROJECT_VERSION} "-DSUMMARY=compute Islamic inheritance cases without a display"
            -DOUTPUT=${zalvar_man}/zalvar-calc.1.gz -P ${PROJECT_SOURCE_DIR}/cmake/help_to_man.cmake
    DEPENDS zalvar-calc ${PROJECT_SOURCE_DIR}/cmake/help_to_man.cmake
    VERBATIM)
  foreach(page zalvar.1 changelog)
    add_custom_command(
      OUTPUT ${zalvar_man}/${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${zalvar_man}
      COMMAND sh -c "gzip -9 -n -c \"$1\" > \"$2\"" sh ${zalvar_dist}/${page} ${zalvar_man}/${page}.gz
      DEPENDS ${zalvar_dist}/${page}
      VERBATIM)
  endforeach()
  add_custom_target(zalvar_manuals ALL DEPENDS ${zalvar_man}/zalvar-calc.1.gz ${zalvar_man}/zalvar.1.gz
                                               ${zalvar_man}/changelog.gz)
  install(FILES ${zalvar_man}/zalvar-calc.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  if(TARGET zalvar)
    install(FILES ${zalvar_man}/zalvar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endif()
  # The package's history, where Debian keeps that of a package built from its own
  # source.
  install(FILES ${zalvar_man}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zalvar)
endif()

# ---- Debian package ---------------------------------------------------------------
set(ZALVAR_MAINTAINER "Zalvar maintainers <maintainers@zalvar.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zalvar)
set(CPACK_PACKAGE_VENDOR "Zalvar")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZALVAR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Islamic inheritance (fara'id) calculator")
set(CPACK_PACKAGE_DESCRIPTION
    "Zalvar divides an estate among the heirs by Islamic inheritance law in
the Hanafi, Maliki, Shafii and Hanbali schools: exclusion, fixed shares,
residuaries, the classical special cases, increase ('awl), return (radd)
and correction, and the distant kindred by the proximity and substitution
methods. Every share is an exact fraction. The desktop program is Arabic,
right to left, and can be switched to English; zalvar-calc computes cases
from the command line (JSON, CSV, PDF).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZALVAR_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps (dpkg-dev); Qt's xcb and offscreen platform
# plugins come with libqt6gui6. No linker sees the fonts: the window and the PDF
# report need one with Arabic letters, and draw best with Noto's.
find_program(ZALVAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(ZALVAR_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-ui-core | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-ui-core, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
