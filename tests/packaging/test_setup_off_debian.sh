#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# ./run.sh and ./test.sh on a system that is not Debian, or has no apt-get:
# they install nothing, even where the system has an apt-get of its own (ALT
# Linux's, for RPM packages); with everything there they go on to configure,
# and with something missing they name it and end with status 1:
#   tests/packaging/test_setup_off_debian.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
os_releases=$source_dir/tests/packaging/os-release
fail() { echo "FAIL: $*" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# This machine's programs, without apt-get and with a cmake that answers
# --version as the real one does and otherwise stops: reaching it is reaching
# the configure step, past the set-up.
mkdir "$out/bin" "$out/old-cmake"
for dir in /usr/local/sbin /usr/local/bin /usr/sbin /usr/bin /sbin /bin; do
    for program in "$dir"/*; do
        name=${program##*/}
        [ -x "$program" ] && [ ! -e "$out/bin/$name" ] && ln -s "$program" "$out/bin/$name"
    done
done
real_cmake=$(command -v cmake)
rm -f "$out/bin/apt-get" "$out/bin/apt" "$out/bin/cmake"
cat >"$out/bin/cmake" <<EOF
#!/bin/sh
[ "\$1" = --version ] && exec "$real_cmake" --version
echo "configure reached"
exit 42
EOF
cat >"$out/old-cmake/cmake" <<'EOF'
#!/bin/sh
echo "cmake version 3.18.4"
EOF
# An apt-get that is not Debian's, which must never be asked.
mkdir "$out/own-apt"
cat >"$out/own-apt/apt-get" <<EOF
#!/bin/sh
echo "apt-get \$*" >>"$out/apt-calls"
exit 1
EOF
chmod +x "$out/bin/cmake" "$out/old-cmake/cmake" "$out/own-apt/apt-get"
mkdir "$out/no-x" && ln -s "$out/bin"/* "$out/no-x/" && rm "$out/no-x/Xvfb" "$out/no-x/weston"

cat >"$out/no-faces.conf" <<EOF
<?xml version="1.0"?>
<fontconfig><cachedir>$out/cache</cachedir></fontconfig>
EOF

head="This system is not Debian or has no apt-get, so nothing is installed; missing:"
# name|script|os-release|PATH|more environment|status|what it writes to stderr (\n between lines)
cases=(
    "run.sh, Fedora, all there|run.sh|$os_releases/fedora-40|$out/bin||42|"
    "test.sh, Fedora, all there|test.sh|$os_releases/fedora-40|$out/bin||42|"
    "run.sh, Debian without apt-get|run.sh|$os_releases/debian-13|$out/bin||42|"
    "run.sh, no compiler|run.sh|$os_releases/fedora-40|$out/bin|CXX=$out/none/c++|1|$head\n  a C++20 compiler ($out/none/c++, or the one CXX names)\nInstall them with this system's own packages and run ./run.sh again."
    "run.sh, old CMake|run.sh|$os_releases/fedora-40|$out/old-cmake:$out/bin||1|$head\n  CMake 3.24 or newer (found 3.18.4)\nInstall them with this system's own packages and run ./run.sh again."
    "run.sh, no Liberation|run.sh|$os_releases/fedora-40|$out/bin|FONTCONFIG_FILE=$out/no-faces.conf|1|$head\n  the Liberation Serif face\n  the Liberation Sans face\n  the Liberation Sans Narrow face\nInstall them with this system's own packages and run ./run.sh again."
    "test.sh, no Xvfb or weston|test.sh|$os_releases/fedora-40|$out/no-x||1|$head\n  the X virtual framebuffer server (Xvfb)\n  the Weston compositor (weston)\nInstall them with this system's own packages and run ./test.sh again."
    "run.sh, ALT Linux with its own apt-get, all there|run.sh|$os_releases/alt-10|$out/own-apt:$out/bin||42|"
    "test.sh, ALT Linux with its own apt-get, all there|test.sh|$os_releases/alt-10|$out/own-apt:$out/bin||42|"
    "test.sh, ALT Linux with its own apt-get, no Xvfb or weston|test.sh|$os_releases/alt-10|$out/own-apt:$out/no-x||1|$head\n  the X virtual framebuffer server (Xvfb)\n  the Weston compositor (weston)\nInstall them with this system's own packages and run ./test.sh again."
)
for case in "${cases[@]}"; do
    IFS='|' read -r name script os_release path environment expected_status expected <<<"$case"
    rm -f "$out/apt-calls"
    status=0
    # shellcheck disable=SC2086
    env -i HOME="$out" PATH="$path" KELVARION_OS_RELEASE="$os_release" BUILD_DIR="$out/build" $environment \
        bash "$source_dir/$script" >"$out/stdout" 2>"$out/stderr" || status=$?
    [ "$status" -eq "$expected_status" ] || fail "$name: status $status, not $expected_status: $(cat "$out/stderr")"
    if [ "$expected_status" -eq 42 ]; then
        [ "$(cat "$out/stdout")" = "configure reached" ] || fail "$name: it wrote: $(cat "$out/stdout")"
        [ ! -s "$out/stderr" ] || fail "$name: it said: $(cat "$out/stderr")"
    else
        [ "$(cat "$out/stderr")" = "$(printf '%b' "$expected")" ] || fail "$name: it said: $(cat "$out/stderr")"
        [ ! -e "$out/build" ] || fail "$name: it went on to build"
    fi
    [ ! -e "$out/apt-calls" ] || fail "$name: it asked the system's own apt-get: $(cat "$out/apt-calls")"
    echo "$name: status $status"
    sed 's/^/    /' "$out/stderr"
done
