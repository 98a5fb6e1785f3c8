# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced, not run: what the set-up, the package list, the release script and
# the packaging tests share. Each os-release file named defaults to
# KELVARION_OS_RELEASE, else /etc/os-release.

# Whether the os-release file says Debian: ID=debian, or a derivative that
# names debian in ID_LIKE, where the Debian package names hold.
#   names_debian [OS_RELEASE_FILE]
names_debian() {
    (
        ID='' ID_LIKE=''
        # shellcheck disable=SC1090
        . "${1:-${KELVARION_OS_RELEASE:-/etc/os-release}}" 2>/dev/null || exit 1
        [ "$ID" = debian ] || [[ " $ID_LIKE " == *" debian "* ]]
    )
}

# The Debian release's number, for comparing releases:
#   debian_release_number [OS_RELEASE_FILE]
# prints VERSION_ID's major number, or where there is none (testing and
# unstable have none), the number the codename will carry: a testing release
# is newer than the newest numbered one. A release named by neither (sid, or
# a codename not known here, or no file at all) is taken as the newest of
# all: 999.
debian_release_number() {
    (
        VERSION_ID='' VERSION_CODENAME=''
        local file=${1:-${KELVARION_OS_RELEASE:-/etc/os-release}}
        # shellcheck disable=SC1090
        [ -r "$file" ] && . "$file"
        case "${VERSION_ID%%.*}:$VERSION_CODENAME" in
            [0-9]*) echo "${VERSION_ID%%.*}" ;;
            :bookworm) echo 12 ;;
            :trixie) echo 13 ;;
            :forky) echo 14 ;;
            *) echo 999 ;;
        esac
    )
}

# Whether grep finds what it is asked for in a text held in a variable:
#   text_has TEXT GREP-ARGUMENT...
# The text is fed as a here-string, never piped: under pipefail a reader that
# stops at the first match (grep -q, head) can end the writer through SIGPIPE,
# and with it the check.
text_has() {
    grep -q "${@:2}" <<<"$1"
}
