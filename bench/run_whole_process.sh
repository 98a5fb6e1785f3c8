#!/usr/bin/env bash
# Starts a private Xvfb (no window manager) and runs the whole-process
# benchmark on it:  bench/run_whole_process.sh BUILD_DIR [RUNS]
set -euo pipefail
build_dir=$(cd "${1:?usage: $0 BUILD_DIR [RUNS]}" && pwd)
runs=${2:-30}
runtime=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$runtime"' EXIT

mkfifo "$runtime/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -br 3>"$runtime/display" >/dev/null 2>&1 &
xvfb=$!
read -r display < "$runtime/display"
export DISPLAY=":$display" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled:
unset WAYLAND_DISPLAY QT_SCALE_FACTOR
"$build_dir/bench/kelvarion_whole_process" "$runs" "$build_dir/app/kelvarion" "$build_dir/bench/kelvarion_floor"
