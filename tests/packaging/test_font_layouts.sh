#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The same Liberation and DejaVu files laid out in the folders Debian, Fedora
# and Arch keep them in, each in a scratch tree that the project's font set
# reads as the system's root: the pictures the build tool draws
# are the ones built in, byte for byte, and the set takes no other face (a
# face of the host's that is neither is put in each tree too).
#   tests/packaging/test_font_layouts.sh PICTURE_TOOL FONTS_CONF BUILT_IN_RUNS_DIR
set -euo pipefail
tool=$1 fonts_conf=$2 built_in=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -m 700 "$out/runtime"

mapfile -t faces < <(FONTCONFIG_FILE=$fonts_conf fc-list --format '%{file}\n' | sort)
[ ${#faces[@]} -gt 0 ] || fail "the project's set finds no face on this machine"
# Any face of the host's that the set must refuse, found through the host's own configuration.
other=$(env -u FONTCONFIG_FILE fc-list --format '%{file}\n' | grep -v -e /Liberation -e /DejaVu | sort | head -n 1 || true)

# The folder each distribution keeps a face's file in, under usr/share/fonts.
folder() {
    local layout=$1 name=$2
    case $layout:$name in
        debian:Liberation*) echo truetype/liberation ;;
        debian:DejaVu*) echo truetype/dejavu ;;
        fedora:LiberationSansNarrow*) echo liberation-sans-narrow ;;
        fedora:LiberationSans*) echo liberation-sans ;;
        fedora:LiberationSerif*) echo liberation-serif ;;
        fedora:LiberationMono*) echo liberation-mono ;;
        fedora:DejaVuSansMono*) echo dejavu-sans-mono-fonts ;;
        fedora:DejaVuSerif*) echo dejavu-serif-fonts ;;
        fedora:DejaVu*) echo dejavu-sans-fonts ;;
        arch:Liberation*) echo liberation ;;
        arch:DejaVu*) echo TTF ;;
        *:*) echo other ;;
    esac
}

for layout in debian fedora arch; do
    root=$out/$layout/usr/share/fonts
    for face in "${faces[@]}" $other; do
        name=$(basename "$face")
        mkdir -p "$root/$(folder "$layout" "$name")"
        cp "$face" "$root/$(folder "$layout" "$name")/$name"
    done
    # The project's set, its folders read inside the tree as if it were the
    # system's root, with a cache of its own.
    sed -e "s|<dir>/|<dir>$out/$layout/|" -e '/<cachedir>/d' \
        -e "s|<fontconfig>|<fontconfig><cachedir>$out/$layout-cache</cachedir>|" \
        "$fonts_conf" >"$out/$layout.conf"
    ! grep -E '<dir>(/usr|/app|/etc|~)' "$out/$layout.conf" || fail "$layout: the set still reads the system's folders"

    families=$(FONTCONFIG_FILE=$out/$layout.conf fc-list --format '%{family}\n' | sort -u)
    taken=$(FONTCONFIG_FILE=$out/$layout.conf fc-list --format '%{file}\n' | wc -l)
    [ "$taken" -eq ${#faces[@]} ] || fail "$layout: the set takes $taken faces of the tree, not ${#faces[@]}"
    while read -r family; do
        [[ $family == Liberation\ * || $family == DejaVu\ * ]] || fail "$layout: the set takes $family"
    done <<<"$families"

    mkdir "$out/$layout-runs"
    status=0
    message=$(XDG_RUNTIME_DIR=$out/runtime QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=$out/$layout.conf \
              "$tool" "$out/$layout-runs" 1 1.5 2 2>&1) || status=$?
    [ "$status" -eq 0 ] || fail "$layout: the tool ended with status $status: $message"
    for picture in "$built_in"/*.runs; do
        cmp -s "$picture" "$out/$layout-runs/$(basename "$picture")" \
            || fail "$layout: $(basename "$picture") is not the picture built in"
    done
    echo "$layout: $(find "$out/$layout" -type f | sed "s|^$out/$layout/||" | xargs -n1 dirname | sort -u | tr '\n' ' ')" \
         "- $(ls "$built_in" | wc -l) pictures the same"
done
[ -n "$other" ] || echo "no face of the host's other than Liberation and DejaVu: the refusal went untried"
