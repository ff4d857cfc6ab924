# Debian's hardened build, on in the release preset and so in the packages made from it: the
# flags dpkg-buildflags gives under DEB_BUILD_MAINT_OPTIONS=hardening=+all, and beside them
# what Debian 12's dpkg does not add yet. Off elsewhere: the dev preset runs AddressSanitizer,
# whose interceptors _FORTIFY_SOURCE's checked functions bypass, and the fuzz preset is built
# by clang for libFuzzer. Every target of the build gets the flags, so that the benchmarks
# measure what the packages ship.
option(TAVRIN_HARDEN "Build with Debian's hardening flags (dpkg-buildflags, hardening=+all)" OFF)
if(NOT TAVRIN_HARDEN)
    return()
endif()
if(TAVRIN_SANITIZE)
    message(FATAL_ERROR "TAVRIN_HARDEN and TAVRIN_SANITIZE do not go together: choose one")
endif()

find_program(DPKG_BUILDFLAGS_EXECUTABLE dpkg-buildflags REQUIRED)

# $1 the flag set (CPPFLAGS, CXXFLAGS, LDFLAGS), $2 the variable that receives its list.
# Optimisation and debug information stay the preset's (-O3 -g): dpkg's -O2 -g would override
# them. Run from the source folder, so that dpkg's -ffile-prefix-map makes the recorded paths
# relative to it and a rebuild elsewhere gives the same bytes. DEB_BUILD_MAINT_OPTIONS of the
# environment comes after hardening=+all, as a Debian packager would use it: configuring with
# DEB_BUILD_MAINT_OPTIONS=hardening=-bindnow, say, gives a build with lazy binding to compare.
# A cross build asks for the flags of the architecture it builds for (TAVRIN_DEB_ARCH, set by
# its toolchain file).
if(TAVRIN_DEB_ARCH)
    set(TAVRIN_DEB_HOST_ARCH "DEB_HOST_ARCH=${TAVRIN_DEB_ARCH}")
else()
    set(TAVRIN_DEB_HOST_ARCH "")
endif()
function(tavrin_debian_flags set out)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env ${TAVRIN_DEB_HOST_ARCH}
            "DEB_BUILD_MAINT_OPTIONS=hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}"
            "${DPKG_BUILDFLAGS_EXECUTABLE}" --get ${set}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*)$")
    set(${out} ${flags} PARENT_SCOPE)
endfunction()
tavrin_debian_flags(CPPFLAGS TAVRIN_HARDEN_CPPFLAGS)
tavrin_debian_flags(CXXFLAGS TAVRIN_HARDEN_CXXFLAGS)
tavrin_debian_flags(LDFLAGS TAVRIN_HARDEN_LDFLAGS)

# What Debian 12's dpkg does not give yet (its successors do, under hardening=+all), added
# unless the dpkg at hand already gives it.
# $1 the list, $2 a regular expression, $3... the flags added when no flag of the list matches it.
function(tavrin_unless_given list pattern)
    set(flags ${${list}})
    list(FILTER flags INCLUDE REGEX "${pattern}")
    if(NOT flags)
        set(${list} ${${list}} ${ARGN} PARENT_SCOPE)
    endif()
endfunction()
tavrin_unless_given(TAVRIN_HARDEN_CXXFLAGS "^-fstack-clash-protection$" -fstack-clash-protection)
# Branch tracking and shadow stacks (CET) are an x86 feature.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
    tavrin_unless_given(TAVRIN_HARDEN_CXXFLAGS "^-fcf-protection" -fcf-protection)
endif()
# Their arm64 counterpart: return addresses signed (PAC) and branch targets marked (BTI), as
# later dpkg gives under hardening=+branch; no-ops on a core without them.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    tavrin_unless_given(TAVRIN_HARDEN_CXXFLAGS "^-mbranch-protection" -mbranch-protection=standard)
endif()

add_compile_options(${TAVRIN_HARDEN_CPPFLAGS} ${TAVRIN_HARDEN_CXXFLAGS})
add_link_options(${TAVRIN_HARDEN_LDFLAGS})
# Debian's compiler makes position-independent executables by default, which is why dpkg names
# no flag for it; said here so that the programs stay PIE whatever the compiler's default.
# Every source is compiled -fPIC already (Qt's targets ask for it).
add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-pie>")

string(JOIN " " compile ${TAVRIN_HARDEN_CPPFLAGS} ${TAVRIN_HARDEN_CXXFLAGS})
string(JOIN " " link ${TAVRIN_HARDEN_LDFLAGS})
message(STATUS "Hardening: compile ${compile}; link ${link}, -pie for programs")
