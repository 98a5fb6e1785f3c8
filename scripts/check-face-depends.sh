#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Whether a Depends field names, for each face the program is drawn in, the
# package of this machine's release that holds it (found by dpkg from the
# face's file, as fontconfig finds it: FONTCONFIG_FILE may name the set):
#   scripts/check-face-depends.sh DEPENDS
# Each face whose package is missing is named, and the status is 1.
set -euo pipefail
depends=$1
status=0
for face in "Liberation Serif:style=Bold" "Liberation Sans" "Liberation Sans:style=Bold" "Liberation Sans Narrow"; do
    family=${face%%:*}
    file=$(fc-match -f '%{file}' "$face")
    if [ "$(fc-match -f '%{family[0]}' "$face")" != "$family" ]; then
        echo "FAIL: the face $family is not installed here (fontconfig gives $file)" >&2
        status=1
        continue
    fi
    # A path of /usr may be known to dpkg without it.
    file=$(readlink -f "$file")
    package=$({ dpkg-query -S "$file" 2>/dev/null || dpkg-query -S "${file#/usr}" 2>/dev/null || true; } | sed -n '1s/:.*//p')
    if [ -z "$package" ]; then
        echo "FAIL: no package holds $file, the face $family" >&2
        status=1
    elif ! grep -qE "(^|, |\| )$package( |,|$)" <<<"$depends"; then
        echo "FAIL: Depends lacks $package, which holds $family on this release: $depends" >&2
        status=1
    fi
done
exit "$status"
