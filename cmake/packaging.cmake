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
# same bytes, and a copyright file in each package's doc folder. The packages are native
# (made here from our own sources, no Debian revision), so the changelog is changelog.gz.
set(TAVRIN_CHANGELOG_GZ "${PROJECT_BINARY_DIR}/packaging/changelog.gz")
add_custom_command(OUTPUT "${TAVRIN_CHANGELOG_GZ}"
    COMMAND gzip -9nc "${TAVRIN_PACKAGING_DIR}/changelog" > "${TAVRIN_CHANGELOG_GZ}"
    DEPENDS "${TAVRIN_PACKAGING_DIR}/changelog" VERBATIM)
install(FILES "${TAVRIN_CHANGELOG_GZ}" "${TAVRIN_PACKAGING_DIR}/copyright"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tavrin" COMPONENT terminal)
install(FILES "${TAVRIN_CHANGELOG_GZ}" "${TAVRIN_PACKAGING_DIR}/copyright"
    DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/tavrin-devbackend" COMPONENT devbackend)

# The manual pages, made from each program's --help by help2man, with what --help does not
# say (files, environment, examples) from packaging/<program>.h2m. The programs are run by
# name from their build folder, so that the page's synopsis says "tavrin", not a build path;
# the version is the project's (the terminal's --version says "Tavrin", which help2man would
# take for the program's name); dated by the changelog's last entry, so that a rebuild gives
# the same page.
find_program(HELP2MAN_EXECUTABLE help2man REQUIRED)
execute_process(COMMAND dpkg-parsechangelog -l "${TAVRIN_PACKAGING_DIR}/changelog" -STimestamp
    OUTPUT_VARIABLE TAVRIN_CHANGELOG_TIMESTAMP OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${TAVRIN_PACKAGING_DIR}/changelog")
set(TAVRIN_MAN_PAGES "")
# $1 target, $2 the page's one-line description (its NAME section), $3 install component
# A cross build's programs run through its emulator: help2man then finds, by the same name, a
# script that hands the program to it.
function(tavrin_man_page target description component)
    set(page "${PROJECT_BINARY_DIR}/packaging/${target}.1")
    set(include "${TAVRIN_PACKAGING_DIR}/${target}.h2m")
    if(CMAKE_CROSSCOMPILING)
        set(program_dir "${PROJECT_BINARY_DIR}/packaging/emulated/${target}")
        list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" emulator)
        file(GENERATE OUTPUT "${program_dir}/${target}"
            CONTENT "#!/bin/sh\nexec \"${emulator}\" \"$<TARGET_FILE:${target}>\" \"$@\"\n"
            FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                WORLD_READ WORLD_EXECUTE)
    else()
        set(program_dir "$<TARGET_FILE_DIR:${target}>")
    endif()
    add_custom_command(OUTPUT "${page}.gz"
        COMMAND ${CMAKE_COMMAND} -E env
            "PATH=${program_dir}:$ENV{PATH}"
            "SOURCE_DATE_EPOCH=${TAVRIN_CHANGELOG_TIMESTAMP}"
            "${HELP2MAN_EXECUTABLE}" --no-info --section=1 "--name=${description}"
            "--version-string=${PROJECT_VERSION}"
            "--include=${include}" "--output=${page}" ${target}
        # No hyphenation: the page is full of options, paths and key=value lines that a
        # reader copies.
        COMMAND sed -i "/^\\.TH /a .nh" "${page}"
        COMMAND gzip -9nf "${page}"
        DEPENDS ${target} "${include}" VERBATIM)
    install(FILES "${page}.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT ${component})
    set(TAVRIN_MAN_PAGES ${TAVRIN_MAN_PAGES} "${page}.gz" PARENT_SCOPE)
endfunction()
tavrin_man_page(tavrin "staff terminal for loyalty stamps and event tickets" terminal)
tavrin_man_page(tavrin-devbackend "reference backend of the Tavrin terminal, for demos and trials"
    devbackend)
# What scripts/package builds besides the two programs.
add_custom_target(tavrin_package_files DEPENDS "${TAVRIN_CHANGELOG_GZ}" ${TAVRIN_MAN_PAGES})

# The compiler's and the linker's identification strings (.comment) say nothing a user needs,
# and Debian strips them from what it ships. Taken from every ELF file this installation has
# written so far (the programs and the modules: their rules come before this one), before
# CPack splits the debug symbols off: the build id, by which the debug packages are found,
# stays as it is.
foreach(component IN ITEMS terminal devbackend)
    install(CODE "
        foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
            # The list holds the paths without DESTDIR.
            set(file \"\$ENV{DESTDIR}\${file}\")
            if(NOT IS_SYMLINK \"\${file}\")
                file(READ \"\${file}\" magic LIMIT 4 HEX)
                if(magic STREQUAL \"7f454c46\")
                    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                        \"\${file}\" COMMAND_ERROR_IS_FATAL ANY)
                endif()
            endif()
        endforeach()" COMPONENT ${component})
endforeach()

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
# dpkg-shlibdeps reads the libraries' symbol files from the dpkg database of this machine,
# which holds none of another architecture: a cross build's packages are given their
# dependencies by scripts/package instead (CPACK_DEBIAN_<COMPONENT>_PACKAGE_DEPENDS).
if(TAVRIN_DEB_ARCH)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${TAVRIN_DEB_ARCH}")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Stripped programs and modules; their debug symbols go into tavrin-dbgsym and
# tavrin-devbackend-dbgsym (.ddeb beside the packages), found by build id.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)

set(CPACK_DEBIAN_TERMINAL_PACKAGE_NAME tavrin)
set(CPACK_DEBIAN_TERMINAL_PACKAGE_SECTION misc)
# The scan screens decode the camera through GStreamer, the keyring keeps the sign-in
# token, and Qt's Wayland plugin makes the terminal a native client of a Wayland desktop
# (without it Qt falls back to XWayland); none is a library the binary links, so shlibdeps
# cannot find them.
set(CPACK_DEBIAN_TERMINAL_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-good, gstreamer1.0-plugins-base, gnome-keyring | kwalletmanager, qt6-wayland")
set(CPACK_DEBIAN_TERMINAL_PACKAGE_CONTROL_EXTRA "${PROJECT_BINARY_DIR}/packaging/conffiles")
file(WRITE "${PROJECT_BINARY_DIR}/packaging/conffiles" "/etc/tavrin/tavrin.conf\n")
# The first line is the synopsis; the lines after it are the extended description, each at
# most 80 characters as Debian policy asks.
set(CPACK_COMPONENT_TERMINAL_DESCRIPTION
    "Staff terminal for loyalty stamps and event tickets
Staff sign in, choose the program and event the terminal works for, load
stamps onto customers by card number, phone number or a scanned code,
register new customers and validate entry tickets. The backend is named in
/etc/tavrin/tavrin.conf; without it the terminal does not start.")

set(CPACK_DEBIAN_DEVBACKEND_PACKAGE_NAME tavrin-devbackend)
set(CPACK_DEBIAN_DEVBACKEND_PACKAGE_SECTION misc)
# Its database goes through Qt's SQLite driver, a plug-in that no binary links.
set(CPACK_DEBIAN_DEVBACKEND_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_COMPONENT_DEVBACKEND_DESCRIPTION
    "Reference backend of the Tavrin terminal, for demos and trials
A small backend that speaks the terminal's calls over SQLite and fills itself
with demo accounts, programs, customers and tickets on first start. Plain
HTTP only on a loopback address; HTTPS with --tls-cert and --tls-key.")

include(CPack)
