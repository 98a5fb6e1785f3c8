#!/usr/bin/env bash
# Builds the Debian package and checks its fields and its file list, then runs
# lintian on it: no error and no warning.
set -euo pipefail
# A text is searched as a here-string, never piped: under pipefail a reader
# that stops early (grep -q) would fail the check through SIGPIPE.
build_dir=$1
version=1.00
app_id=example.kelvarion.kelvarion
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The package that installed a file (a path of /usr/lib may be reached through /lib).
owner() {
    local path
    path=$(readlink -f "$1")
    dpkg-query -S "$path" 2>/dev/null | sed -n '1s/:.*//p' | grep . \
        || dpkg-query -S "${path#/usr}" 2>/dev/null | sed -n '1s/:.*//p' | grep . \
        || fail "no package holds $1"
}
# The file of a face, as the project's fontconfig set finds it.
face_file() {
    local file family
    file=$(FONTCONFIG_FILE="$build_dir/fonts/fonts.conf" fc-match -f '%{file}' "$1")
    family=$(FONTCONFIG_FILE="$build_dir/fonts/fonts.conf" fc-match -f '%{family[0]}' "$1")
    [ "$family" = "${1%%:*}" ] || fail "the face ${1%%:*} is not installed (fontconfig gives $file)"
    echo "$file"
}

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/kelvarion_${version}_*.deb) || fail "no kelvarion_${version}_*.deb: $(ls "$out")"

[ "$(dpkg-deb -f "$deb" Package)" = kelvarion ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version"
[ "$(dpkg-deb -f "$deb" Homepage)" = https://www.kelvarion.example/ ] || fail "homepage"
# Depends names, for each library the program is linked with and each face
# it is drawn in, the package of this release that holds it: found on this
# machine by dpkg, so that Debian 13's 64-bit time_t names (libqt6core6t64)
# and its own package of Liberation Sans Narrow count as Debian 12's do.
depends=$(dpkg-deb -f "$deb" Depends)
needed=()
for library in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libc.so.6; do
    path=$(ldd "$build_dir/app/kelvarion" | awk -v lib="$library" '$1 == lib { print $3 }')
    [ -n "$path" ] || fail "kelvarion is not linked with $library"
    needed+=("$(owner "$path")")
done
for face in "Liberation Serif:style=Bold" "Liberation Sans" "Liberation Sans:style=Bold" "Liberation Sans Narrow"; do
    needed+=("$(owner "$(face_file "$face")")")
done
for dep in "${needed[@]}"; do
    grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
description=$(dpkg-deb -f "$deb" Description)
if awk 'length($0) > 80 { found = 1 } END { exit !found }' <<<"$description"; then
    fail "description lines over 80 characters: $description"
fi

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/kelvarion ./usr/share/applications/$app_id.desktop \
            ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/man/man1/kelvarion.1.gz \
            ./usr/share/doc/kelvarion/copyright ./usr/share/doc/kelvarion/changelog.gz; do
    grep -qx "$path" <<<"$files" || fail "missing $path"
done
[ "$(grep -c "^./usr/share/icons/hicolor/.*/apps/$app_id.png$" <<<"$files")" -eq 8 ] || fail "icons"

# Lintian also looks at the manual page, the changelog, the copyright file,
# the desktop entry and the metainfo inside the package.
report=$(lintian --fail-on error,warning --display-level ">=info" "$deb" 2>&1) || fail "lintian: $report"
if grep -E '^[EW]:' <<<"$report"; then fail "lintian: $report"; fi
[ -z "$report" ] || echo "lintian notes: $report"
echo "1 passed, 0 failed"
