#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts a private Xvfb (no window manager, unless KELVARION_BENCH_MANAGER
# names one: openbox, xfwm4, kwin_x11, mutter, metacity or icewm) and runs the
# whole-process benchmark on it, every subject with only the faces the project
# installs, or with KELVARION_BENCH_FONTS=system with the fonts and settings
# the system has installed (the program itself reads its own set either way):
#   bench/run_whole_process.sh BUILD_DIR [RUNS [RATIO...]]
set -euo pipefail
build_dir=$(cd "${1:?usage: $0 BUILD_DIR [RUNS [RATIO...]]}" && pwd)
runs=${2:-15}
shift $(( $# < 2 ? $# : 2 ))
runtime=$(mktemp -d)
manager=
trap '[ -z "$manager" ] || kill -- -"$manager" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -rf "$runtime"' EXIT

mkfifo "$runtime/display"
# Big enough for the main window at ratio 2.
Xvfb -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp -br 3>"$runtime/display" >/dev/null 2>&1 &
xvfb=$!
read -r display < "$runtime/display"
export DISPLAY=":$display" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled:
case "${KELVARION_BENCH_FONTS:-project}" in
    project) export FONTCONFIG_FILE="$build_dir/fonts/fonts.conf" ;;
    system) unset FONTCONFIG_FILE FONTCONFIG_PATH ;;
    *) echo "KELVARION_BENCH_FONTS is project or system, not $KELVARION_BENCH_FONTS" >&2; exit 2 ;;
esac
if [ -n "${KELVARION_BENCH_MANAGER:-}" ]; then
    case "$KELVARION_BENCH_MANAGER" in
        openbox) command=(openbox --sm-disable) ;;
        mutter) command=(dbus-run-session -- mutter --x11 --replace) ;;
        xfwm4) command=(dbus-run-session -- xfwm4 --compositor=off --sm-client-disable) ;;
        # kwin without compositing, so that the windows read back their pixels.
        kwin_x11) command=(env KWIN_COMPOSE=N dbus-run-session -- kwin_x11 --replace) ;;
        *) command=(dbus-run-session -- "$KELVARION_BENCH_MANAGER" --replace) ;;
    esac
    # In a process group of its own, ended with its session bus.
    setsid "${command[@]}" >/dev/null 2>&1 &
    manager=$!
    for _ in $(seq 600); do
        [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && break
        sleep 0.1
    done
    sleep 2 # the manager's start-up settles before the first subject
fi
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
"$build_dir/bench/kelvarion_whole_process" "$runs" "${KELVARION_PROGRAM:-$build_dir/app/kelvarion}" \
    "${KELVARION_FLOOR:-$build_dir/bench/kelvarion_floor}" "$@"
