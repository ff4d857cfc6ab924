# The phone number lengths of every region, read from the phone number library by a small
# generator when the terminal is built (tools/country_lengths): the terminal then includes
# them as data and links neither the library nor its protocol buffer runtime.
# tavrin_country_lengths(<target>) adds the generated rows to <target>'s include path.
include("${CMAKE_CURRENT_LIST_DIR}/phonenumber.cmake")

function(tavrin_country_lengths target)
    set(dir "${PROJECT_BINARY_DIR}/generated")
    set(rows "${dir}/country_lengths.inc")
    if(NOT TARGET country_lengths)
        add_executable(country_lengths "${PROJECT_SOURCE_DIR}/tools/country_lengths/main.cpp")
        target_link_libraries(country_lengths PRIVATE phonenumber::phonenumber)
        # Run during the build: in a sanitised build the library's singletons would be
        # reported as leaks when the generator exits. A cross build runs it through its
        # emulator; the rows are the same on every architecture.
        set(run "")
        if(CMAKE_CROSSCOMPILING)
            set(run ${CMAKE_CROSSCOMPILING_EMULATOR})
        endif()
        add_custom_command(OUTPUT "${rows}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
            COMMAND "${CMAKE_COMMAND}" -E env ASAN_OPTIONS=detect_leaks=0
                    ${run} "$<TARGET_FILE:country_lengths>" "${rows}"
            DEPENDS country_lengths
            COMMENT "Reading the phone number lengths of every region"
            VERBATIM)
        add_custom_target(country_lengths_rows DEPENDS "${rows}")
    endif()
    add_dependencies(${target} country_lengths_rows)
    target_include_directories(${target} PRIVATE "${dir}")
endfunction()
