#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What scripts/debian-packages.sh lists for each release, from os-release
# files made here: the narrow face's own package from Debian 13 on only, no
# [test] package in [build], and a line it cannot read refused.
#   tests/packaging/test_package_lists.sh SOURCE_DIR
set -euo pipefail
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
list() { KELVARION_OS_RELEASE=$work/$1 "$src/scripts/debian-packages.sh" "${@:2}" | paste -sd' ' -; }
has() { [[ " $1 " == *" $2 "* ]]; }

# As each release ships them (testing and unstable carry no VERSION_ID, and
# unstable's base-files names testing's codename, so sid's is testing's).
fixtures=$src/tests/packaging/os-release
for pair in 12:debian-12 13:debian-13 trixie:debian-trixie-unnumbered testing:debian-testing \
    sid:debian-testing unstable:debian-sid-named unnamed:debian-unnamed; do
    cp "$fixtures/${pair#*:}" "$work/${pair%%:*}"
done
for release in 12 13 trixie testing sid unstable unnamed; do
    build=$(list "$release" build)
    has "$build" fonts-liberation || fail "$release: no fonts-liberation in [build]: $build"
    has "$build" qt6-base-dev || fail "$release: no qt6-base-dev in [build]: $build"
    for pkg in $(list "$release" test); do
        ! has "$build" "$pkg" || fail "$release: $pkg is in both [build] and [test]"
    done
    has "$(list "$release" build test)" xvfb || fail "$release: no xvfb in [build] and [test]"
done
! has "$(list 12 build test)" fonts-liberation-sans-narrow || fail "Debian 12 is given fonts-liberation-sans-narrow"
for release in 13 trixie testing sid unstable unnamed; do
    has "$(list "$release" build)" fonts-liberation-sans-narrow || fail "$release: no fonts-liberation-sans-narrow"
done

# Each release against conditions on both sides of the numbered releases and
# of testing: a release without a number is newer than Debian 13, and one
# named by neither number nor a known codename is newer than any.
mkdir -p "$work/tree/scripts"
cp "$src/scripts/debian-packages.sh" "$src/scripts/common.sh" "$work/tree/scripts/"
printf '[build]\nalways\nold debian<13\nnew debian>=13\nnext debian>=14\nstable debian<14\nfar debian>=30\n' \
    >"$work/tree/debian-packages.txt"
for pair in "12:always old stable" "13:always new stable" "trixie:always new stable" \
    "testing:always new next" "sid:always new next" "unstable:always new next far" "unnamed:always new next far"; do
    release=${pair%%:*}
    got=$(KELVARION_OS_RELEASE=$work/$release "$work/tree/scripts/debian-packages.sh" build | paste -sd' ' -)
    [ "$got" = "${pair#*:}" ] || fail "$release: listed \"$got\", not \"${pair#*:}\""
done
# No os-release at all is a release of no number either.
got=$(KELVARION_OS_RELEASE=$work/none "$work/tree/scripts/debian-packages.sh" build | paste -sd' ' -)
[ "$got" = "always new next far" ] || fail "no os-release: listed \"$got\""

# A line of neither form is refused, naming it.
printf '[build]\ncmake\nfonts-x debian=13\n' >"$work/tree/debian-packages.txt"
if message=$(KELVARION_OS_RELEASE=$work/13 "$work/tree/scripts/debian-packages.sh" build 2>&1); then
    fail "a wrong condition was taken: $message"
fi
[[ $message == *"3: not a release condition: debian=13"* ]] || fail "it said: $message"
echo "lists as each release needs them"
