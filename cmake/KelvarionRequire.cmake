# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks for what the build or the tests need. When something is missing,
# configuring stops and names the Debian package that brings it: the message
# says what to install, not only what was not found.
#
# Each takes PACKAGE <Debian package> and, optionally, FOR <what needs it>
# ("the tests") and SWITCH <the option that turns that off> (BUILD_TESTING),
# which the message names.

function(_kelvarion_missing what package for switch)
    set(message "${what} not found: install the Debian package ${package} (apt-get install ${package})")
    if(for)
        string(APPEND message ". It is needed by ${for}")
    endif()
    if(switch)
        string(APPEND message "; -D${switch}=OFF builds without them")
    endif()
    message(FATAL_ERROR "${message}.")
endfunction()

# kelvarion_require_program(<var> NAMES <name>... PACKAGE <package> [FOR <text>] [SWITCH <option>]
#                           [PATHS <dir>...] [NO_DEFAULT_PATH])
# Sets <var>, a cache entry, to the program's full path.
function(kelvarion_require_program var)
    cmake_parse_arguments(ARG "NO_DEFAULT_PATH" "PACKAGE;FOR;SWITCH" "NAMES;PATHS" ${ARGN})
    set(no_default "")
    if(ARG_NO_DEFAULT_PATH)
        set(no_default NO_DEFAULT_PATH)
    endif()
    find_program(${var} NAMES ${ARG_NAMES} PATHS ${ARG_PATHS} ${no_default})
    if(NOT ${var})
        list(JOIN ARG_NAMES " or " names)
        _kelvarion_missing("${names}" "${ARG_PACKAGE}" "${ARG_FOR}" "${ARG_SWITCH}")
    endif()
endfunction()

# kelvarion_require_package(<name> [<find_package arguments>...] PACKAGE <package> [FOR <text>] [SWITCH <option>])
# find_package() that stops, naming the package. A macro, so that the
# package's variables reach the caller as they do from find_package().
macro(kelvarion_require_package name)
    cmake_parse_arguments(_kelvarion_req "" "PACKAGE;FOR;SWITCH" "" ${ARGN})
    find_package(${name} ${_kelvarion_req_UNPARSED_ARGUMENTS} QUIET)
    if(NOT ${name}_FOUND)
        list(JOIN _kelvarion_req_UNPARSED_ARGUMENTS " " _kelvarion_req_what)
        _kelvarion_missing("${name} ${_kelvarion_req_what}" "${_kelvarion_req_PACKAGE}" "${_kelvarion_req_FOR}"
                           "${_kelvarion_req_SWITCH}")
    endif()
    set_package_properties(${name} PROPERTIES TYPE REQUIRED PURPOSE "${_kelvarion_req_FOR}")
endmacro()

# kelvarion_require_file(<var> NAMES <file>... PATHS <dir>... PACKAGE <package> [FOR <text>] [SWITCH <option>])
# For data files, such as a font.
function(kelvarion_require_file var)
    cmake_parse_arguments(ARG "" "PACKAGE;FOR;SWITCH" "NAMES;PATHS" ${ARGN})
    find_file(${var} NAMES ${ARG_NAMES} PATHS ${ARG_PATHS} NO_DEFAULT_PATH)
    if(NOT ${var})
        list(JOIN ARG_NAMES " or " names)
        _kelvarion_missing("${names} (in ${ARG_PATHS})" "${ARG_PACKAGE}" "${ARG_FOR}" "${ARG_SWITCH}")
    endif()
endfunction()

# kelvarion_require_python_module(<module> PYTHON <interpreter> PACKAGE <package> [FOR <text>] [SWITCH <option>])
function(kelvarion_require_python_module module)
    cmake_parse_arguments(ARG "" "PYTHON;PACKAGE;FOR;SWITCH" "" ${ARGN})
    execute_process(COMMAND ${ARG_PYTHON} -c "import ${module}"
        RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
        _kelvarion_missing("The Python module ${module} (for ${ARG_PYTHON})" "${ARG_PACKAGE}" "${ARG_FOR}"
                           "${ARG_SWITCH}")
    endif()
endfunction()
