#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# ./run.sh and ./test.sh on Debian, or a derivative naming it in ID_LIKE,
# where packages are missing and apt's package lists are empty, as on a fresh
# install: they read the lists anew (apt-get update) before installing what is
# missing of their sections, and only that, through sudo when not root, then
# go on to configure; with nothing missing they ask apt nothing. dpkg-query,
# apt-get, sudo and id are stood in for, apt-get as one with empty lists: it
# finds no package until it has been updated.
#   tests/packaging/test_setup_fresh_debian.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
os_releases=$source_dir/tests/packaging/os-release
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

mkdir "$out/bin" "$out/user"
real_cmake=$(command -v cmake)
# Installed, but for the packages MISSING names.
cat >"$out/bin/dpkg-query" <<'EOF_STAND_IN'
#!/bin/sh
for pkg in $MISSING; do
    [ "$pkg" = "$3" ] && { echo "dpkg-query: no packages found matching $3" >&2; exit 1; }
done
printf 'install ok installed'
EOF_STAND_IN
cat >"$out/bin/apt-get" <<EOF_STAND_IN
#!/bin/sh
echo "\${SUDO_USER:+sudo }apt-get \$*" >>"$out/calls"
case "\$1 \$2" in
    "update -q") touch "$out/lists"; exit 0 ;;
esac
[ -e "$out/lists" ] || { echo "E: Unable to locate package \$(echo "\$*" | awk '{ print \$NF }')" >&2; exit 100; }
EOF_STAND_IN
cat >"$out/bin/cmake" <<EOF_STAND_IN
#!/bin/sh
[ "\$1" = --version ] && exec "$real_cmake" --version
echo "configure reached"
exit 42
EOF_STAND_IN
cat >"$out/user/sudo" <<'EOF_STAND_IN'
#!/bin/sh
SUDO_USER=user exec "$@"
EOF_STAND_IN
cat >"$out/user/id" <<'EOF_STAND_IN'
#!/bin/sh
[ "$1" = -u ] && { echo 1000; exit 0; }
exec /usr/bin/id "$@"
EOF_STAND_IN
chmod +x "$out/bin"/* "$out/user"/*
mkdir "$out/user-without-sudo"
ln -s "$out/user/id" "$out/user-without-sudo/id"
# This machine's other programs, without a sudo of its own.
mkdir "$out/system"
for dir in /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin; do
    for program in "$dir"/*; do
        name=${program##*/}
        if [ -x "$program" ] && [ ! -e "$out/system/$name" ] && [ ! -e "$out/bin/$name" ] && [ "$name" != sudo ]; then
            ln -s "$program" "$out/system/$name"
        fi
    done
done

install="apt-get install -y -q --no-install-recommends"
# name|script|os-release|PATH before the stand-ins'|packages missing|status|apt-get's calls (\n between)|last line said
cases=(
    "run.sh, Debian 13, [build] missing|run.sh|debian-13||cmake qt6-base-dev fonts-liberation-sans-narrow|42|apt-get update -q\n$install cmake qt6-base-dev fonts-liberation-sans-narrow|configure reached"
    "test.sh, Debian 13, both missing|test.sh|debian-13||qt6-wayland xvfb weston|42|apt-get update -q\n$install qt6-wayland xvfb weston|configure reached"
    "run.sh, Debian 13, [test] missing alone|run.sh|debian-13||xvfb weston|42||configure reached"
    "run.sh, Debian 12, nothing missing|run.sh|debian-12|||42||configure reached"
    "run.sh, Ubuntu, by ID_LIKE|run.sh|ubuntu-24.04||cmake|42|apt-get update -q\n$install cmake|configure reached"
    "run.sh, Debian 13, as a user, through sudo|run.sh|debian-13|$out/user:|cmake|42|sudo apt-get update -q\nsudo $install cmake|configure reached"
    "run.sh, Debian 13, as a user without sudo|run.sh|debian-13|$out/user-without-sudo:|cmake libxcb1-dev|1||Missing packages (cmake libxcb1-dev); install them as root or install sudo."
)
for case in "${cases[@]}"; do
    IFS='|' read -r name script os_release before missing expected_status expected_calls expected_last <<<"$case"
    rm -f "$out/calls" "$out/lists"
    status=0
    env -i HOME="$out" PATH="$before$out/bin:$out/system" MISSING="$missing" KELVARION_OS_RELEASE="$os_releases/$os_release" \
        BUILD_DIR="$out/build" bash "$source_dir/$script" >"$out/said" 2>&1 || status=$?
    [ "$status" -eq "$expected_status" ] || fail "$name: status $status, not $expected_status: $(cat "$out/said")"
    calls=$(cat "$out/calls" 2>/dev/null || true)
    [ "$calls" = "$(printf '%b' "$expected_calls")" ] || fail "$name: apt-get was asked: ${calls:-nothing}"
    [ "$(tail -n 1 "$out/said")" = "$expected_last" ] || fail "$name: it said: $(cat "$out/said")"
    echo "$name: status $status, apt-get asked: ${calls:-nothing}" | paste -sd';' -
done
