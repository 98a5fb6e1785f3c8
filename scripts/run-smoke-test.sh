#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the package's smoke test (debian/tests/smoke) with no program on PATH
# but those of the packages debian/tests/control's Depends names, of what
# they depend on and of the smallest Debian's (Essential and required): what
# autopkgtest would give it on a machine with nothing else. A program it runs outside them fails it,
# named, as a Depends that control lacks.
#   scripts/run-smoke-test.sh
# KELVARION names another program to try than the installed one; a package
# of the Depends that is not installed here (kelvarion itself, when a build
# tree's program is tried) is named and left out.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The Depends of the one test, one package a word, versions and
# alternatives' other names left out (the first is the one installed).
depends=$(sed -n '/^Depends:/{s/^Depends://;p}' "$root/debian/tests/control" \
    | tr ',' '\n' | sed 's/|.*//; s/(.*)//; s/^ *//; s/ *$//' | grep .)
installed=() absent=()
for pkg in $depends; do
    if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" = "install ok installed" ]; then
        installed+=("$pkg")
    else
        absent+=("$pkg")
    fi
done
[ ${#absent[@]} -eq 0 ] || echo "not installed here, left out: ${absent[*]}"
# What the smallest Debian tree has (debootstrap's minbase): the Essential
# packages and those of priority required.
base=$(dpkg-query -W -f='${Package} ${Essential} ${Priority}\n' | awk '$2 == "yes" || $3 == "required" { print $1 }')
# shellcheck disable=SC2086
packages=$(apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances "${installed[@]}" $base | grep -v '^[ <]' | sort -u)
# Of an alternative, only what is installed.
# shellcheck disable=SC2086
packages=$({ dpkg-query -W -f='${Status} ${Package}\n' $packages 2>/dev/null || true; } | awk '$3 == "installed" { print $4 }')
mkdir "$work/bin"
# Each program of those packages, by the file it is (a package lists /bin/sh
# where the file is /usr/bin/sh, and update-alternatives names mawk awk).
declare -A allowed=()
# shellcheck disable=SC2086
mapfile -t listed < <(dpkg -L $packages | grep -E '^(/usr)?/s?bin/[^/]+$' | sort -u)
while IFS= read -r file; do allowed[$file]=1; done < <(readlink -m -- "${listed[@]}")
# Any other program of this machine's, in its place a stand-in that records
# its name and is not found.
mapfile -t programs < <(for dir in /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin; do
    find "$dir/" -maxdepth 1 ! -type d -perm -u+x 2>/dev/null
done)
mapfile -t files < <(readlink -m -- "${programs[@]}")
printf '#!/bin/sh\necho "${0##*/}" >>"%s"\nexit 127\n' "$work/outside" >"$work/outside-the-depends"
chmod +x "$work/outside-the-depends"
: >"$work/outside"
for i in "${!programs[@]}"; do
    name=${programs[i]##*/}
    [ ! -e "$work/bin/$name" ] || continue
    if [ -n "${allowed[${files[i]}]:-}" ]; then
        ln -s "${programs[i]}" "$work/bin/$name"
    else
        ln -s "$work/outside-the-depends" "$work/bin/$name"
    fi
done

status=0
env PATH="$work/bin" "$root/debian/tests/smoke" >"$work/log" 2>&1 || status=$?
cat "$work/log"
outside=$(sort -u "$work/outside" | paste -sd' ' -)
[ -z "$outside" ] \
    || fail "debian/tests/control's Depends ($(echo $depends | tr ' ' ',')) hold no package with $outside, which the smoke test runs"
[ "$status" -eq 0 ] || fail "the smoke test ended with status $status"
