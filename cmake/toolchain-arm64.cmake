# Cross build for arm64 (Debian's aarch64-linux-gnu) on an amd64 machine, against the private
# root that scripts/arm64-sysroot makes: pass its path as TAVRIN_ARM64_SYSROOT (or in the
# environment of the same name). Qt's build tools (moc, rcc, uic, lrelease) are the host's;
# whatever the build or the tests run of the arm64 programs goes through qemu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

if(NOT TAVRIN_ARM64_SYSROOT)
    set(TAVRIN_ARM64_SYSROOT "$ENV{TAVRIN_ARM64_SYSROOT}")
endif()
if(NOT TAVRIN_ARM64_SYSROOT OR NOT IS_DIRECTORY "${TAVRIN_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu")
    message(FATAL_ERROR "TAVRIN_ARM64_SYSROOT ('${TAVRIN_ARM64_SYSROOT}') is not an arm64 root: make one with scripts/arm64-sysroot")
endif()
# Kept for the try_compile projects, which read the toolchain file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TAVRIN_ARM64_SYSROOT)
set(ENV{TAVRIN_ARM64_SYSROOT} "${TAVRIN_ARM64_SYSROOT}")

set(CMAKE_SYSROOT "${TAVRIN_ARM64_SYSROOT}")
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The .pc files of the root, their paths read inside it.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    "${CMAKE_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")

# Qt's tools of this machine.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# Qt finds its own tool packages there, but Linguist's, asked for as a component of Qt6 like
# any library, would be the root's: arm64 programs that this machine cannot run.
set(Qt6LinguistTools_DIR "${QT_HOST_PATH_CMAKE_DIR}/Qt6LinguistTools" CACHE PATH "")

# -L: qemu's dynamic loader and every absolute path the program opens are looked up in the
# root first. Qt's plug-ins are not (Qt builds their path itself): QT_PLUGIN_PATH names them.
find_program(TAVRIN_QEMU qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TAVRIN_QEMU};-L;${CMAKE_SYSROOT}")
# Debian's name for it: the hardening flags and the packages' architecture.
set(TAVRIN_DEB_ARCH arm64)
