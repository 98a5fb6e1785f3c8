# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced, not run: the Debian release's number, for scripts and tests that
# compare releases.
#   debian_release_number [OS_RELEASE_FILE]   (default /etc/os-release)
# prints VERSION_ID's major number, or where there is none (testing and
# unstable have none), the number the codename will carry: a testing release
# is newer than the newest numbered one. A release named by neither (sid, or
# a codename not known here) is taken as the newest of all: 999.
debian_release_number() {
    (
        VERSION_ID='' VERSION_CODENAME=''
        # shellcheck disable=SC1090
        [ -r "${1:-/etc/os-release}" ] && . "${1:-/etc/os-release}"
        case "${VERSION_ID%%.*}:$VERSION_CODENAME" in
            [0-9]*) echo "${VERSION_ID%%.*}" ;;
            :bookworm) echo 12 ;;
            :trixie) echo 13 ;;
            :forky) echo 14 ;;
            *) echo 999 ;;
        esac
    )
}
