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

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >/dev/null
deb=$(ls "$out"/kelvarion_${version}_*.deb) || fail "no kelvarion_${version}_*.deb: $(ls "$out")"

[ "$(dpkg-deb -f "$deb" Package)" = kelvarion ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version"
[ "$(dpkg-deb -f "$deb" Homepage)" = https://www.kelvarion.example/ ] || fail "homepage"
depends=$(dpkg-deb -f "$deb" Depends)
for dep in fonts-liberation libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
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
