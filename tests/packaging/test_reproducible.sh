#!/usr/bin/env bash
# Builds the Debian package of the last commit twice, as Debian's reproducible
# builds ask: from two copies in folders of different names and depths, one
# after the other (so at two times), built with another umask, time zone and
# locale, SOURCE_DATE_EPOCH taken from the commit. The two .deb files must be
# the same byte for byte; where they are not, the files that differ are named.
#   tests/packaging/test_reproducible.sh SOURCE_DIR
set -euo pipefail
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! commit=$(git -C "$src" rev-parse --verify -q HEAD 2>/dev/null); then
    echo "SKIP: $src is not a git checkout; the package is built from a commit"
    exit 77
fi
SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Only what the package holds is built. cpack itself runs with Debian's usual
# umask, 022: it gives the .deb's own members (control.tar.gz, data.tar.gz)
# the modes that the umask leaves.
build_package() {
    local dir=$1
    mkdir -p "$dir/src"
    git -C "$src" archive "$commit" | tar -x -C "$dir/src"
    cmake -S "$dir/src" -B "$dir/build" -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$dir/log" 2>&1 \
        && cmake --build "$dir/build" --parallel "$(nproc)" >>"$dir/log" 2>&1 \
        && (cd "$dir/build" && umask 022 && cpack -G DEB -B "$dir/out") >>"$dir/log" 2>&1 \
        || { tail -n 30 "$dir/log" >&2; fail "building the package in $dir"; }
    ls "$dir"/out/kelvarion_*.deb
}

first=$(umask 022 && TZ=UTC0 LC_ALL=C.UTF-8 build_package "$work/a")
started=$(date +%s)
# The second build starts on a later second than the first ended on.
while [ "$(date +%s)" = "$started" ]; do sleep 0.2; done
second=$(umask 002 && TZ=XYZ-14 LC_ALL=C build_package "$work/second-build/of/kelvarion")

if cmp -s "$first" "$second"; then
    echo "$(basename "$first"): the same in both builds ($(stat -c %s "$first") bytes, commit ${commit:0:12})"
    exit 0
fi

# What differs: the members of the archive, their listings, and each file.
set +e +o pipefail
differing=()
for part in control data; do
    for deb in "$first" "$second"; do
        mkdir -p "$deb.$part"
        dpkg-deb "--$([ $part = control ] && echo control || echo extract)" "$deb" "$deb.$part"
    done
done
ar tv "$first" >"$work/members.1"
ar tv "$second" >"$work/members.2"
cmp -s "$work/members.1" "$work/members.2" \
    || differing+=("the .deb's members (modes, owners, sizes, times): $(paste -sd';' "$work/members.1") against $(paste -sd';' "$work/members.2")")
dpkg-deb -c "$first" >"$work/list.1"
dpkg-deb -c "$second" >"$work/list.2"
if ! cmp -s "$work/list.1" "$work/list.2"; then
    differing+=("the file list (owners, modes, times): $(diff "$work/list.1" "$work/list.2" | grep '^[<>]' | head -n 6 | paste -sd';' -)")
fi
for part in control data; do
    while IFS= read -r line; do
        differing+=("$part: $line")
    done < <(diff -rq "$first.$part" "$second.$part" | sed "s|$work/||g")
done
for member in $(ar t "$first"); do
    cmp -s <(cd "$work" && ar p "$first" "$member") <(cd "$work" && ar p "$second" "$member") \
        || differing+=("member $member")
done
printf 'FAIL: the two builds differ:\n' >&2
printf '  %s\n' "${differing[@]}" >&2
exit 1
