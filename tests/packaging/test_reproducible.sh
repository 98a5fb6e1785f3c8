#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian packages of the last commit twice with
# dpkg-buildpackage -us -uc -b, as Debian's reproducible builds ask: from two
# copies in folders of different names and depths, one after the other (so at
# two times), under other umasks, time zones and locales, and nothing else set
# by hand: no SOURCE_DATE_EPOCH (dpkg takes it from debian/changelog). The
# second build also leaves the tests out (nocheck), which must change nothing.
# The .deb files must be the same byte for byte; where they are not, the files
# that differ are named. Then the program alone, built by plain CMake from two
# clones made at two times, must be the same too.
#   tests/packaging/test_reproducible.sh SOURCE_DIR
set -euo pipefail
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! commit=$(git -C "$src" rev-parse --verify -q HEAD 2>/dev/null); then
    echo "SKIP: $src is not a git checkout; the package is built from a commit"
    exit 77
fi
unset SOURCE_DATE_EPOCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
arch=$(dpkg --print-architecture)

build_package() { # build_package DIR DEB_BUILD_OPTIONS
    local dir=$1
    mkdir -p "$dir/kelvarion"
    git -C "$src" archive "$commit" | tar -x -C "$dir/kelvarion"
    (cd "$dir/kelvarion" && DEB_BUILD_OPTIONS="$2" dpkg-buildpackage -us -uc -b) >"$dir/log" 2>&1 \
        || { tail -n 30 "$dir/log" >&2; fail "building the package in $dir"; }
    echo "$dir/kelvarion_1.00_$arch.deb" "$dir/kelvarion-dbgsym_1.00_$arch.deb"
}
# The time each second starts on is later than the one before ended on.
next_second() {
    local started
    started=$(date +%s)
    while [ "$(date +%s)" = "$started" ]; do sleep 0.2; done
}

first=($(umask 022 && TZ=UTC0 LC_ALL=C.UTF-8 build_package "$work/a" "parallel=$(nproc)"))
next_second
second=($(umask 002 && TZ=XYZ-14 LC_ALL=C build_package "$work/second-build/of/kelvarion" "nocheck parallel=$(nproc)"))
if grep -q 'tests passed' "$work/second-build/of/kelvarion/log"; then
    fail "the build with DEB_BUILD_OPTIONS=nocheck ran the tests"
fi

# Two clones, made at two times, built by CMake alone: the same program.
build_program() { # build_program DIR
    git clone -q --no-local "$src" "$1/src"
    git -C "$1/src" checkout -q --detach "$commit"
    cmake -S "$1/src" -B "$1/build" -DBUILD_TESTING=OFF >"$1/log" 2>&1 \
        && cmake --build "$1/build" --parallel "$(nproc)" --target kelvarion >>"$1/log" 2>&1 \
        || { tail -n 30 "$1/log" >&2; fail "building the program in $1"; }
}
build_program "$work/clone-1"
next_second
(umask 002 && build_program "$work/other/clone-2")
cmp -s "$work/clone-1/build/app/kelvarion" "$work/other/clone-2/build/app/kelvarion" \
    || fail "the program differs between two clones of ${commit:0:12} built with CMake alone"

same=()
for i in 0 1; do
    cmp -s "${first[i]}" "${second[i]}" || continue
    same+=("$(basename "${first[i]}")")
done
if [ "${#same[@]}" -eq 2 ]; then
    echo "${same[*]}: the same in both builds ($(stat -c %s "${first[0]}") and $(stat -c %s "${first[1]}") bytes, commit ${commit:0:12}); the program built by CMake alone the same from two clones"
    exit 0
fi
# The first package that differs, taken apart.
for i in 0 1; do
    cmp -s "${first[i]}" "${second[i]}" || break
done
one=${first[i]}
two=${second[i]}

# What differs: the members of the archive, their listings, and each file.
set +e +o pipefail
differing=()
for part in control data; do
    for deb in "$one" "$two"; do
        mkdir -p "$deb.$part"
        dpkg-deb "--$([ $part = control ] && echo control || echo extract)" "$deb" "$deb.$part"
    done
done
ar tv "$one" >"$work/members.1"
ar tv "$two" >"$work/members.2"
cmp -s "$work/members.1" "$work/members.2" \
    || differing+=("the .deb's members (modes, owners, sizes, times): $(paste -sd';' "$work/members.1") against $(paste -sd';' "$work/members.2")")
dpkg-deb -c "$one" >"$work/list.1"
dpkg-deb -c "$two" >"$work/list.2"
if ! cmp -s "$work/list.1" "$work/list.2"; then
    differing+=("the file list (owners, modes, times): $(diff "$work/list.1" "$work/list.2" | grep '^[<>]' | head -n 6 | paste -sd';' -)")
fi
for part in control data; do
    while IFS= read -r line; do
        differing+=("$part: $line")
    done < <(diff -rq "$first.$part" "$second.$part" | sed "s|$work/||g")
done
for member in $(ar t "$one"); do
    cmp -s <(cd "$work" && ar p "$one" "$member") <(cd "$work" && ar p "$two" "$member") \
        || differing+=("member $member")
done
printf 'FAIL: the two builds of %s differ:\n' "$(basename "$one")" >&2
printf '  %s\n' "${differing[@]}" >&2
exit 1
