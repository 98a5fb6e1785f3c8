# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian packages that debian-packages.txt lists for the release being
# built on, so that what the build says and what the package depends on name
# this release's packages (Liberation Sans Narrow is in fonts-liberation on
# Debian 12 and in a package of its own from 13 on).

# kelvarion_release_packages(<var> <section>...)
function(kelvarion_release_packages var)
    execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/debian-packages.sh ${ARGN}
        OUTPUT_VARIABLE packages ERROR_VARIABLE error RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "debian-packages.txt: ${error}")
    endif()
    string(STRIP "${packages}" packages)
    string(REPLACE "\n" ";" packages "${packages}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian-packages.txt)
    if(EXISTS /etc/os-release)
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS /etc/os-release)
    endif()
    set(${var} ${packages} PARENT_SCOPE)
endfunction()
