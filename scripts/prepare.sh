# Sourced by run.sh and test.sh: installs the missing Debian packages of the
# sections of debian-packages.txt that are asked for, configures and builds
# into build/ (or $BUILD_DIR).

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}

# The packages of the named sections ("build", "test") of debian-packages.txt
# that this release needs.
packages_of() {
    "$root/scripts/debian-packages.sh" "$@"
}

install_missing_packages() {
    local missing=() pkg packages
    packages=$(packages_of "$@") || return 1
    for pkg in $packages; do
        # Compared whole, not piped to grep -q, which under pipefail can fail through SIGPIPE.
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
