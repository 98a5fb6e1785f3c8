# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by run.sh and test.sh: installs the missing Debian packages of the
# sections of debian-packages.txt that are asked for (elsewhere, checks for
# what they stand for and names what is missing), configures and builds into
# build/ (or $BUILD_DIR).

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
# shellcheck source=scripts/common.sh
source "$root/scripts/common.sh"

# The packages of the named sections ("build", "test") of debian-packages.txt
# that this release needs.
packages_of() {
    "$root/scripts/debian-packages.sh" "$@"
}

# Debian or a derivative, with apt-get: there the set-up installs what is
# missing.
on_debian() {
    command -v apt-get >/dev/null && names_debian
}

# The version of the Qt 6 whose CMake files are found where CMake would look.
qt6_version() {
    local dir impl
    for dir in ${Qt6_DIR:-} ${CMAKE_PREFIX_PATH:+${CMAKE_PREFIX_PATH//:/ }} /usr /usr/local /app; do
        [ -d "$dir" ] || continue
        for impl in "$dir"/Qt6ConfigVersionImpl.cmake "$dir"/lib{,64,/*}/cmake/Qt6/Qt6ConfigVersionImpl.cmake; do
            [ -f "$impl" ] && [ -d "$(dirname "$impl")/../Qt6${1:-Widgets}" ] || continue
            sed -n 's/^set(PACKAGE_VERSION "\([0-9.]*\)")$/\1/p' "$impl"
            return 0
        done
    done
    return 1
}

# Whether "a" is at least "b", both dotted numbers.
version_at_least() {
    [ "$(printf '%s\n%s\n' "$2" "$1" | sort -V | head -n 1)" = "$2" ]
}

# Whether the C++ compiler builds and links this source with these flags.
compiles() {
    local source=$1 scratch status=0
    shift
    scratch=$(mktemp -d)
    "${CXX:-c++}" -std=c++20 -x c++ - -o "$scratch/a.out" "$@" <<<"$source" >/dev/null 2>&1 || status=$?
    rm -rf "$scratch"
    return "$status"
}

has_face() {
    [ -n "$(fc-list ":family=$1" family 2>/dev/null)" ]
}

# Off Debian nothing is installed: what the sections need is looked for,
# and what is missing is named by what it is.
check_requirements() {
    local missing=() cmake_needed cmake_version qt
    cmake_needed=$(sed -n 's/^cmake_minimum_required(VERSION \([0-9.]*\)).*/\1/p' "$root/CMakeLists.txt")
    # Without a compiler, the libraries' headers cannot be tried.
    local compiler=yes
    compiles $'#if __cplusplus < 202002L\n#error\n#endif\nint main() {}' \
        || { missing+=("a C++20 compiler (${CXX:-c++}, or the one CXX names)"); compiler=; }
    cmake_version=$(cmake --version 2>/dev/null | sed -n '1s/^cmake version \([0-9.]*\).*/\1/p')
    if [ -z "$cmake_version" ] || ! version_at_least "$cmake_version" "$cmake_needed"; then
        missing+=("CMake $cmake_needed or newer${cmake_version:+ (found $cmake_version)}")
    fi
    qt=$(qt6_version Widgets || true)
    if [ -z "$qt" ] || ! version_at_least "$qt" 6.4; then
        missing+=("Qt 6 Base's development files, 6.4 or newer, with Qt Widgets${qt:+ (found $qt)}")
    fi
    [ -z "$compiler" ] || compiles $'#include <xcb/xcb.h>\nint main() { return xcb_connection_has_error(nullptr); }' -lxcb \
        || missing+=("libxcb's development files (xcb/xcb.h and libxcb)")
    [ -z "$compiler" ] || compiles $'#include <fontconfig/fontconfig.h>\nint main() { return !FcConfigCreate(); }' -lfontconfig \
        || missing+=("fontconfig's development files (fontconfig/fontconfig.h and libfontconfig)")
    command -v fc-list >/dev/null || missing+=("fontconfig's fc-list")
    for face in "Liberation Serif" "Liberation Sans" "Liberation Sans Narrow"; do
        has_face "$face" || missing+=("the $face face")
    done
    if [[ " $* " == *" test "* ]]; then
        [ -n "$(qt6_version Test || true)" ] || missing+=("Qt Test (Qt 6 Base's Qt6Test development files)")
        [ -z "$compiler" ] || compiles $'#include <benchmark/benchmark.h>\nint main() {}' -lbenchmark -lpthread \
            || missing+=("Google Benchmark's development files")
        [ -z "$compiler" ] || compiles $'#include <X11/extensions/XTest.h>\nint main() { return 0; }' -lXtst -lX11 \
            || missing+=("libXtst's development files")
        has_face "DejaVu Sans" || missing+=("the DejaVu Sans face")
        local tool what
        while IFS=: read -r tool what; do
            command -v "$tool" >/dev/null || missing+=("$what ($tool)")
        done <<'EOF'
Xvfb:the X virtual framebuffer server
xauth:xauth
openbox:the Openbox window manager
xdotool:xdotool
xclip:xclip
xprop:xprop, of the X11 utilities
xwd:xwd, of the X11 applications
xrdb:xrdb, of the X server utilities
setxkbmap:setxkbmap, of the X keyboard utilities
strace:strace
weston:the Weston compositor
Xwayland:XWayland
dbus-run-session:D-Bus's dbus-run-session
desktop-file-validate:desktop-file-utils' validator
appstreamcli:AppStream's appstreamcli
groff:groff
git:git
EOF
        for module in pyatspi Xlib; do
            /usr/bin/python3 -c "import $module" 2>/dev/null || missing+=("the Python 3 module $module")
        done
    fi
    [ ${#missing[@]} -eq 0 ] && return 0
    {
        echo "This system is not Debian or has no apt-get, so nothing is installed; missing:"
        printf '  %s\n' "${missing[@]}"
        echo "Install them with this system's own packages and run ./${0##*/} again."
    } >&2
    return 1
}

install_missing_packages() {
    if ! on_debian; then
        check_requirements "$@" || exit 1
        return 0
    fi
    local missing=() pkg packages
    packages=$(packages_of "$@") || return 1
    for pkg in $packages; do
        # Compared whole, not piped to grep -q (see text_has).
        if [ "$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null)" != "install ok installed" ]; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "Missing packages (${missing[*]}); install them as root or install sudo." >&2; return 1; }
        sudo=(sudo)
    fi
    echo "Installing missing packages: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# The first value of a variable in a CMake cache file.
cache_value() {
    sed -n "/^$1:[A-Z]*=/{s///p;q}" "$2"
}

# A build tree moved or copied with its clone still names the folders it was
# made in, and CMake refuses it. It is configured afresh where it is now,
# keeping whether it has the tests; another project's tree is left to CMake.
configure() {
    local cache=$build_dir/CMakeCache.txt fresh=() made_in testing
    if [ -f "$cache" ] && [ "$(cache_value CMAKE_PROJECT_NAME "$cache")" = Kelvarion ]; then
        made_in=$(cache_value CMAKE_CACHEFILE_DIR "$cache")
        if ! [ "$made_in" -ef "$build_dir" ] || ! [ "$(cache_value CMAKE_HOME_DIRECTORY "$cache")" -ef "$root" ]; then
            echo "The build tree $build_dir was made in $made_in: configuring it afresh here."
            fresh=(--fresh)
            testing=$(cache_value BUILD_TESTING "$cache")
            [ -z "$testing" ] || fresh+=(-DBUILD_TESTING="$testing")
        fi
    fi
    cmake "${fresh[@]}" -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
}

build() {
    cmake --build "$build_dir" --parallel "$(nproc)" "$@"
}
