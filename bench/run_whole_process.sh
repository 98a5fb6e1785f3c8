#!/usr/bin/env bash
# Starts a private Xvfb (no window manager) and runs the whole-process
# benchmark on it, with only the faces the project installs:
#   bench/run_whole_process.sh BUILD_DIR [RUNS [RATIO...]]
set -euo pipefail
build_dir=$(cd "${1:?usage: $0 BUILD_DIR [RUNS [RATIO...]]}" && pwd)
runs=${2:-15}
shift $(( $# < 2 ? $# : 2 ))
runtime=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$runtime"' EXIT

mkfifo "$runtime/display"
# Big enough for the main window at ratio 2.
Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp -br 3>"$runtime/display" >/dev/null 2>&1 &
xvfb=$!
read -r display < "$runtime/display"
export DISPLAY=":$display" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled:
export FONTCONFIG_FILE="$build_dir/fonts/fonts.conf"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
"$build_dir/bench/kelvarion_whole_process" "$runs" "${KELVARION_PROGRAM:-$build_dir/app/kelvarion}" \
    "${KELVARION_FLOOR:-$build_dir/bench/kelvarion_floor}" "$@"
