# What an installation holds, and the two Debian packages made from it with CPack:
# tavrin (the terminal, component "terminal") and tavrin-devbackend (the reference backend
# for demos and trials, component "devbackend"). scripts/package builds them.
include(GNUInstallDirs)

set(TAVRIN_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")
set(TAVRIN_APP_ID "app.tavrin.Tavrin")

install(TARGETS tavrin RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT terminal)
install(FILES "${TAVRIN_PACKAGING_DIR}/${TAVRIN_APP_ID}.desktop"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT terminal)
install(FILES "${TAVRIN_PACKAGING_DIR}/${TAVRIN_APP_ID}.metainfo.xml"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT terminal)
foreach(px IN ITEMS 48 128 256)
    install(FILES "${PROJECT_SOURCE_DIR}/assets/icons/tavrin-${px}.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${px}x${px}/apps"
        RENAME tavrin.png COMPONENT terminal)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/assets/icons/tavrin.svg"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" COMPONENT terminal)
# The system file an administrator names the backend in; shipped with the setting commented
# out, and a conffile, so that dpkg keeps an administrator's edit across upgrades.
# /etc whatever the prefix: it is the path the terminal reads.
install(FILES "${TAVRIN_PACKAGING_DIR}/tavrin.conf" DESTINATION /etc/tavrin COMPONENT terminal)

install(TARGETS tavrin-devbackend RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
    COMPONENT devbackend)

# Debian wants the changelog compressed without a timestamp, so that a rebuild gives the
# same bytes, and a copyright file in each package's doc folder.
set(TAVRIN_CHANGELOG_GZ "${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz")
add_custom_command(OUTPUT "${TAVRIN_CHANGELOG_GZ}"
    COMMAND gzip -9nc "${TAVRIN_PACKAGING_DIR}/changelog" > "${TAVRIN_CHANGELOG_GZ}"
    DEPENDS "${TAVRIN_PACKAGING_DIR}/changelog" VERBATIM)
add_custom_target(tavrin_changelog ALL DEPENDS "${TAVRIN_CHANGELOG_GZ}")
install(FILES "${TAVRIN_CHANGELOG_GZ}" "${TAVRIN_PACKAGING_DIR}/copyright"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tavrin" COMPONENT terminal)
install(FILES "${TAVRIN_CHANGELOG_GZ}" "${TAVRIN_PACKAGING_DIR}/copyright"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tavrin-devbackend" COMPONENT devbackend)

# The packages hold two programs: installing (and cpack) builds only what is installed,
# not every test and benchmark of the build folder.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrin)
set(CPACK_PACKAGE_VENDOR "Tavrin")
set(CPACK_PACKAGE_CONTACT "Tavrin developers <packaging@tavrin.app>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_SOURCE_DIR}/build/package")
set(CPACK_COMPONENTS_ALL terminal devbackend)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_TERMINAL_PACKAGE_NAME tavrin)
set(CPACK_DEBIAN_TERMINAL_PACKAGE_SECTION misc)
# The scan screens decode the camera through GStreamer, and the keyring keeps the sign-in
# token; neither is a library the binary links, so shlibdeps cannot find them.
set(CPACK_DEBIAN_TERMINAL_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-good, gstreamer1.0-plugins-base, gnome-keyring | kwalletmanager")
set(CPACK_DEBIAN_TERMINAL_PACKAGE_CONTROL_EXTRA "${PROJECT_BINARY_DIR}/packaging/conffiles")
file(WRITE "${PROJECT_BINARY_DIR}/packaging/conffiles" "/etc/tavrin/tavrin.conf\n")
set(CPACK_COMPONENT_TERMINAL_DESCRIPTION
    "Staff terminal for loyalty stamps and event tickets
Staff sign in, choose the program and event the terminal works for, load stamps onto
customers by card number, phone number or a scanned code, register new customers and
validate entry tickets. The backend is named in /etc/tavrin/tavrin.conf.")

set(CPACK_DEBIAN_DEVBACKEND_PACKAGE_NAME tavrin-devbackend)
set(CPACK_DEBIAN_DEVBACKEND_PACKAGE_SECTION misc)
# Its database goes through Qt's SQLite driver, a plug-in that no binary links.
set(CPACK_DEBIAN_DEVBACKEND_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_COMPONENT_DEVBACKEND_DESCRIPTION
    "Reference backend of the Tavrin terminal, for demos and trials
A small backend that speaks the terminal's calls over SQLite and fills itself with demo
accounts, programs, customers and tickets on first start. Plain HTTP only on a loopback
address; HTTPS with --tls-cert and --tls-key.")

include(CPack)
