#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that debian/control brings every face on each release, then builds
# the Debian packages from debian/ with dpkg-buildpackage, in a copy of the
# tree as it is, and checks them: the fields (Depends naming this release's
# package of each library and face) and the file list, the unit and widget
# tests run in the build, the hardening of the binary, its debug symbols, and
# lintian's report on the .changes.
#   tests/packaging/test_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
# shellcheck source=scripts/common.sh
source "$src/scripts/common.sh"
build_dir=$2
version=1.00
app_id=example.kelvarion.kelvarion
# The lintian notes the README names and justifies; any other tag fails.
justified_tags="hardening-no-fortify-functions"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# The package that installed a file (a path of /usr/lib may be reached through /lib).
owner() {
    local path
    path=$(readlink -f "$1")
    dpkg-query -S "$path" 2>/dev/null | sed -n '1s/:.*//p' | grep . \
        || dpkg-query -S "${path#/usr}" 2>/dev/null | sed -n '1s/:.*//p' | grep . \
        || fail "no package holds $1"
}

# debian/control's Depends and Build-Depends bring every face on every
# release, whichever this one is: what apt installs for each of their
# clauses (the first alternative that release has, of a version the clause
# allows) is taken from what each release ships, as the README's Releases
# table gives it. release|package version faces, for each face package
faces_per_release=(
    "Debian 12|fonts-liberation 1:1.07.4 serif,sans,narrow"
    "Debian 13|fonts-liberation 1:2.1.5 serif,sans|fonts-liberation-sans-narrow 1:1.07.6 narrow"
    "Debian testing|fonts-liberation 1:2.1.5 serif,sans|fonts-liberation-sans-narrow 1:1.07.6 narrow"
)
face_name() {
    case $1 in serif) echo Liberation Serif ;; sans) echo Liberation Sans ;; narrow) echo Liberation Sans Narrow ;; esac
}
# A field of debian/control, whole, without its comments.
control_field() {
    awk -v field="$1" '/^#/ { next } /^[^ ]/ { on = (index($0, field ":") == 1) } on' "$src/debian/control" \
        | sed "s/^$1://" | tr '\n' ' '
}
for field in Depends Build-Depends; do
    text=$(control_field "$field")
    for release_faces in "${faces_per_release[@]}"; do
        IFS='|' read -r release shipped <<<"$release_faces"
        brought=""
        while IFS= read -r clause; do
            while IFS= read -r alternative; do
                read -r name relation <<<"$alternative"
                line=$(tr '|' '\n' <<<"$shipped" | awk -v name="$name" '$1 == name') || true
                [ -n "$line" ] || continue
                read -r _ shipped_version faces <<<"$line"
                if [ -n "$relation" ]; then
                    read -r op bound <<<"$(tr -d '()' <<<"$relation")"
                    dpkg --compare-versions "$shipped_version" "$op" "$bound" || continue
                fi
                brought+=",$faces"
                break
            done < <(tr '|' '\n' <<<"$clause")
        done < <(tr ',' '\n' <<<"$text")
        for face in serif sans narrow; do
            [[ "$brought," == *",$face,"* ]] || fail "debian/control's $field brings no $(face_name "$face") on" \
                "$release (there in $(tr '|' '\n' <<<"$shipped" | awk -v face="$face" 'index($3, face) { print $1 }'))"
        done
    done
done

# The tree as it is, uncommitted changes included, without build trees.
mkdir "$work/kelvarion"
if git -C "$src" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    (cd "$src" && git ls-files -co --exclude-standard | while IFS= read -r f; do
        if [ -e "$f" ] || [ -L "$f" ]; then echo "$f"; fi
    done | tar --verbatim-files-from -T - -c) | tar -x -C "$work/kelvarion"
else
    (cd "$src" && tar -c --exclude='./build*' --exclude=./obj-* .) | tar -x -C "$work/kelvarion"
fi
(cd "$work/kelvarion" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc -b) >"$work/log" 2>&1 \
    || { tail -n 40 "$work/log" >&2; fail "dpkg-buildpackage"; }
changes=$work/kelvarion_${version}_$(dpkg --print-architecture).changes
deb=$work/kelvarion_${version}_$(dpkg --print-architecture).deb
dbgsym=$work/kelvarion-dbgsym_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] && [ -f "$changes" ] || fail "no $(basename "$deb") or .changes: $(ls "$work")"
[ -f "$dbgsym" ] || fail "no debug symbols package: $(ls "$work")"

# The build ran the unit and widget tests, and only those.
grep -qE '^100% tests passed, 0 tests failed out of [1-9]' "$work/log" || fail "the build ran no tests, or not all passed"
ran=$(grep -oE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: [A-Za-z0-9_.-]+' "$work/log" | awk '{print $NF}')
for test in $ran; do
    [[ $test == test_* ]] || fail "the package build ran $test, which is not a unit or widget test"
done

[ "$(dpkg-deb -f "$deb" Package)" = kelvarion ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version), not $version"
[ "$(dpkg-deb -f "$deb" Homepage)" = https://www.kelvarion.example/ ] || fail "homepage"
# Depends names, for each library the program is linked with and each face
# it is drawn in, the package of this release that holds it: found on this
# machine by dpkg, so that Debian 13's 64-bit time_t names (libqt6core6t64)
# and its own package of Liberation Sans Narrow count as Debian 12's do.
mkdir "$work/root" "$work/dbgsym"
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -x "$dbgsym" "$work/dbgsym"
binary=$work/root/usr/bin/kelvarion
depends=$(dpkg-deb -f "$deb" Depends)
needed=()
for library in libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 libfontconfig.so.1 libc.so.6; do
    path=$(ldd "$binary" | awk -v lib="$library" '$1 == lib { print $3 }')
    [ -n "$path" ] || fail "kelvarion is not linked with $library"
    needed+=("$(owner "$path")")
done
for dep in "${needed[@]}"; do
    text_has "$depends" -E "(^|, |\| )$dep( |,|$)" || fail "Depends lacks $dep: $depends"
done
FONTCONFIG_FILE="$build_dir/fonts/fonts.conf" "$src/scripts/check-face-depends.sh" "$depends" \
    || fail "Depends lacks a face's package"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/kelvarion ./usr/share/applications/$app_id.desktop \
            ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/man/man1/kelvarion.1.gz \
            ./usr/share/doc/kelvarion/copyright ./usr/share/doc/kelvarion/changelog.gz; do
    text_has "$files" -x "$path" || fail "missing $path"
done
[ "$(grep -c "^./usr/share/icons/hicolor/.*/apps/$app_id.png$" <<<"$files")" -eq 8 ] || fail "icons"

# Hardened: every check hardening-check makes that the build flags decide.
# Fortify may find only calls whose buffers' sizes are known at run time
# alone, which it leaves unchecked.
report=$(hardening-check "$binary" 2>&1) || true
for check in "Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding"; do
    text_has "$report" -E "^ $check: yes" || fail "hardening-check: $report"
done
text_has "$report" -E '^ Fortify Source functions: (yes|no, only unprotected functions found!)' \
    || fail "hardening-check: $report"
dynamic=$(readelf -d "$binary")
if grep -E 'RUNPATH|RPATH' <<<"$dynamic"; then fail "the program carries a library search path"; fi
# The debug symbols are the installed binary's, found by its build id.
build_id=$(readelf -n "$binary" | awk '/Build ID:/ { print $3 }')
[ -n "$build_id" ] || fail "the program has no build id"
[ -f "$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" ] \
    || fail "kelvarion-dbgsym holds no symbols for build id $build_id: $(dpkg-deb -c "$dbgsym" | awk '{print $6}' | grep debug$)"

# Lintian also looks at the manual page, the changelog, the copyright file,
# the desktop entry and the metainfo inside the package.
report=$(lintian --fail-on error,warning --pedantic -I --display-experimental "$changes" 2>&1) \
    || fail "lintian: $report"
report=$(grep -v '^running with root privileges' <<<"$report" || true)
tags=$(sed -nE 's/^[EWIPX]: [^ ]+: ([^ ]+).*/\1/p' <<<"$report" | sort -u)
for tag in $tags; do
    [[ " $justified_tags " == *" $tag "* ]] || fail "lintian: $report"
done
[ -z "$report" ] || echo "lintian notes, named in the README: $report"
echo "1 passed, 0 failed"
