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

configure() {
    cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "$@"
}

build() {
    cmake --build "$build_dir" --parallel "$(nproc)" "$@"
}
