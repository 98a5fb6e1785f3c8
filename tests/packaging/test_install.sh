#!/usr/bin/env bash
# Installs into a scratch DESTDIR and validates the desktop entry, the
# metainfo and the icons there.
set -euo pipefail
build_dir=$1
app_id=example.kelvarion.kelvarion
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build_dir" --prefix /opt/kelvarion-test >/dev/null
prefix="$stage/opt/kelvarion-test"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$prefix/bin/kelvarion" ] || fail "bin/kelvarion is not installed"

desktop="$prefix/share/applications/$app_id.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
# The one hint left is that Education and Science are both main categories.
messages=$(desktop-file-validate "$desktop" 2>&1 | grep -v 'contains more than one main category' || true)
[ -z "$messages" ] || fail "desktop-file-validate: $messages"
grep -qx "Icon=$app_id" "$desktop" || fail "desktop entry names another icon"
grep -qx 'Categories=Education;Science;Chemistry;' "$desktop" || fail "categories"
grep -q '^Name\[ru\]=' "$desktop" && grep -q '^Comment\[ru\]=' "$desktop" || fail "no Russian name or comment"

metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
[ -f "$metainfo" ] || fail "no metainfo"
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $report"
# Only the note that the reserved .example domain is not a known top-level domain.
if echo "$report" | grep -E '^[EWP]:' ; then fail "appstreamcli: $report"; fi
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "launchable"
grep -q '<release version="1.00"' "$metainfo" || fail "release 1.00"

for size in 16 22 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $size: $(file "$icon")"
done
echo "1 passed, 0 failed"
