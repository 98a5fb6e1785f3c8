#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs into a scratch DESTDIR and checks the tree: the files and nothing
# else, the desktop entry, the metainfo, the icons, the manual page.
set -euo pipefail
# shellcheck source=scripts/common.sh
source "$(dirname "$0")/../../scripts/common.sh"
build_dir=$1
version=1.00
app_id=example.kelvarion.kelvarion
homepage=https://www.kelvarion.example/
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build_dir" --prefix /opt/kelvarion-test >/dev/null
prefix="$stage/opt/kelvarion-test"
fail() { echo "FAIL: $*" >&2; exit 1; }

expected="bin/kelvarion
share/applications/$app_id.desktop
share/doc/kelvarion/changelog.gz
share/doc/kelvarion/copyright
share/man/man1/kelvarion.1.gz
share/metainfo/$app_id.metainfo.xml"
for size in 16 22 24 32 48 64 128 256; do
    expected+=$'\n'"share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
installed=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
expected=$(echo "$expected" | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed files differ: $(diff <(echo "$expected") <(echo "$installed"))"

[ -x "$prefix/bin/kelvarion" ] || fail "bin/kelvarion is not executable"

desktop="$prefix/share/applications/$app_id.desktop"
messages=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $messages"
[ -z "$messages" ] || fail "desktop-file-validate says: $messages"
grep -qx "Icon=$app_id" "$desktop" || fail "desktop entry names another icon"
grep -qx 'Exec=kelvarion' "$desktop" || fail "Exec"
grep -qx 'Categories=Education;Chemistry;' "$desktop" || fail "categories"
grep -q '^Name\[ru\]=' "$desktop" && grep -q '^Comment\[ru\]=' "$desktop" || fail "no Russian name or comment"

metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
report=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1) || fail "appstreamcli: $report"
# Only the note that the reserved .example domain is not a known top-level domain.
if grep -E '^[EWPI]:' <<<"$report" | grep -v ': cid-maybe-not-rdns '; then fail "appstreamcli: $report"; fi
grep -q "<id>$app_id</id>" "$metainfo" || fail "metainfo id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "launchable"
grep -q "<release version=\"$version\" date=\"2026-12-22\">" "$metainfo" || fail "release $version"
grep -q "<url type=\"homepage\">$homepage</url>" "$metainfo" || fail "homepage"
grep -q "<control>keyboard</control>" "$metainfo" || fail "metainfo: no keyboard control"

for size in 16 22 24 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    type=$(file "$icon")
    [[ $type == *"PNG image data, $size x $size"* ]] || fail "icon $size: $type"
done

man_page="$prefix/share/man/man1/kelvarion.1.gz"
gzip -t "$man_page" || fail "the manual page is not gzip"
page=$(zcat "$man_page")
groff_messages=$(groff -man -ww -z <<<"$page" 2>&1) || fail "groff: $groff_messages"
[ -z "$groff_messages" ] || fail "groff says: $groff_messages"
header=$(grep -m1 '^\.TH ' <<<"$page" || true)
[[ $header == ".TH KELVARION 1 2026-12-22 \"Kelvarion $version\""* ]] || fail "manual page header: $header"
text=$(groff -man -Tascii -P-cbou -rLL=300n -rHY=0 <<<"$page" 2>/dev/null | tr -s ' \n' ' ')
for words in "kelvarion - periodic table with the melting temperature of each element" \
             "melting temperature in kelvins" "Print the version to standard output and exit" "reads no files and writes none" \
             "share/applications/$app_id.desktop" "$homepage"; do
    text_has "$text" -F -- "$words" || fail "the manual page does not say: $words"
done

# As Debian compresses them (gzip -9n): no name or time stamp, best compression.
for gz in "$man_page" "$prefix/share/doc/kelvarion/changelog.gz"; do
    header=$(od -An -tx1 -N9 "$gz" | tr -s ' ' | sed 's/^ //')
    [ "$header" = "1f 8b 08 00 00 00 00 00 02" ] || fail "$gz is not compressed as gzip -9n would: $header"
done

changelog=$(zcat "$prefix/share/doc/kelvarion/changelog.gz")
[ "${changelog%%$'\n'*}" = "kelvarion ($version) unstable; urgency=medium" ] || fail "changelog: ${changelog%%$'\n'*}"
grep -qx 'License: GPL-3.0-or-later' "$prefix/share/doc/kelvarion/copyright" || fail "copyright licence"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "metainfo licence"
echo "1 passed, 0 failed"
