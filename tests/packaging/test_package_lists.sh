#!/usr/bin/env bash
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

printf 'ID=debian\nVERSION_ID="12"\nVERSION_CODENAME=bookworm\n' >"$work/12"
printf 'ID=debian\nVERSION_ID="13"\nVERSION_CODENAME=trixie\n' >"$work/13"
printf 'ID=debian\nVERSION_CODENAME=trixie\n' >"$work/trixie" # no number
printf 'ID=debian\nVERSION_CODENAME=forky\n' >"$work/testing"
for release in 12 13 trixie testing; do
    build=$(list "$release" build)
    has "$build" fonts-liberation || fail "$release: no fonts-liberation in [build]: $build"
    has "$build" qt6-base-dev || fail "$release: no qt6-base-dev in [build]: $build"
    for pkg in $(list "$release" test); do
        ! has "$build" "$pkg" || fail "$release: $pkg is in both [build] and [test]"
    done
    has "$(list "$release" build test)" xvfb || fail "$release: no xvfb in [build] and [test]"
done
! has "$(list 12 build test)" fonts-liberation-sans-narrow || fail "Debian 12 is given fonts-liberation-sans-narrow"
for release in 13 trixie testing; do
    has "$(list "$release" build)" fonts-liberation-sans-narrow || fail "$release: no fonts-liberation-sans-narrow"
done

# A line of neither form is refused, naming it.
mkdir -p "$work/tree/scripts"
cp "$src/scripts/debian-packages.sh" "$work/tree/scripts/"
printf '[build]\ncmake\nfonts-x debian=13\n' >"$work/tree/debian-packages.txt"
if message=$(KELVARION_OS_RELEASE=$work/13 "$work/tree/scripts/debian-packages.sh" build 2>&1); then
    fail "a wrong condition was taken: $message"
fi
[[ $message == *"3: not a release condition: debian=13"* ]] || fail "it said: $message"
echo "lists as each release needs them"
