#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Prints the Debian packages of the named sections of debian-packages.txt
# ("build", "test") that this release needs, one a line:
#   scripts/debian-packages.sh SECTION...
# The release is read from /etc/os-release, or from the file that
# KELVARION_OS_RELEASE names.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
os_release=${KELVARION_OS_RELEASE:-/etc/os-release}
[ $# -gt 0 ] || { echo "usage: $0 SECTION..." >&2; exit 2; }

# shellcheck source=scripts/common.sh
source "$root/scripts/common.sh"
release=$(debian_release_number "$os_release")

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
