#!/usr/bin/env bash
# Builds the Debian package and checks its fields and its file list.
set -euo pipefail
build_dir=$1
app_id=example.kelvarion.kelvarion
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/kelvarion_1.00_*.deb)

[ "$(dpkg-deb -f "$deb" Package)" = kelvarion ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.00 ] || fail "version"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in fonts-liberation libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
    echo "$depends" | grep -qE "(^|, )$dep( |,|$)" || fail "Depends lacks $dep: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/kelvarion ./usr/share/applications/$app_id.desktop \
            ./usr/share/metainfo/$app_id.metainfo.xml; do
    echo "$files" | grep -qx "$path" || fail "missing $path"
done
[ "$(echo "$files" | grep -c "^./usr/share/icons/hicolor/.*/apps/$app_id.png$")" -eq 8 ] || fail "icons"
echo "1 passed, 0 failed"
