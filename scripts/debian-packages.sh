#!/usr/bin/env bash
# Prints the Debian packages of the named sections of debian-packages.txt
# ("build", "test") that this release needs, one a line:
#   scripts/debian-packages.sh SECTION...
# The release is read from /etc/os-release, or from the file that
# KELVARION_OS_RELEASE names.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
os_release=${KELVARION_OS_RELEASE:-/etc/os-release}
[ $# -gt 0 ] || { echo "usage: $0 SECTION..." >&2; exit 2; }

# The release's number: VERSION_ID, or else the number of its codename. A
# release named by neither (testing, unstable) is taken as newer than all.
release=$(
    VERSION_ID='' VERSION_CODENAME=''
    # shellcheck disable=SC1090
    [ -r "$os_release" ] && . "$os_release"
    case "${VERSION_ID%%.*}:$VERSION_CODENAME" in
        [0-9]*) echo "${VERSION_ID%%.*}" ;;
        :bookworm) echo 12 ;;
        :trixie) echo 13 ;;
        :forky) echo 14 ;;
        *) echo 999 ;;
    esac
)

awk -v sections=" $* " -v release="$release" '
    { sub(/#.*/, "") }
    /^[[:space:]]*\[.*\][[:space:]]*$/ { gsub(/[][[:space:]]/, ""); section = $0; next }
    NF == 0 || !index(sections, " " section " ") { next }
    NF > 2 { print FILENAME ": " FNR ": one package and one condition a line" > "/dev/stderr"; exit 1 }
    NF == 2 {
        if (!match($2, /^debian(>=|<)[0-9]+$/)) {
            print FILENAME ": " FNR ": not a release condition: " $2 > "/dev/stderr"; exit 1
        }
        number = $2; sub(/^debian(>=|<)/, "", number)
        if ($2 ~ /^debian>=/ ? release + 0 < number + 0 : release + 0 >= number + 0) next
    }
    { print $1 }
' "$root/debian-packages.txt"
