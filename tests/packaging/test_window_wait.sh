#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The release script's wait for the main window, on a private Xvfb: it ends
# as soon as the command waited for has ended, long before its time is out
# (ctest's timeout is shorter than the one given here), and it finds a window
# of that name while the command runs.
#   tests/packaging/test_window_wait.sh SOURCE_DIR
set -euo pipefail
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=scripts/window-wait.sh
source "$src/scripts/window-wait.sh"
work=$(mktemp -d)
xvfb="" holder=""
cleanup() {
    [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$work/display"

# A command that ends at once, with no window: waited for well past ctest's
# timeout, were the wait to go on.
sh -c 'exit 3' &
ended=$!
status=0
wait_for_window ":$display" "$ended" 3600 "Kelvarion V01" >/dev/null || status=$?
[ "$status" -eq 2 ] || fail "the wait for an ended command returned $status, not 2"
status=0
wait "$ended" || status=$?
[ "$status" -eq 3 ] || fail "the command's status was lost: $status"

# A window of that name, and the command still running: its id.
DISPLAY=:$display xmessage -name kelvarion -title "Kelvarion V01" "Kelvarion V01" &
holder=$!
id=$(wait_for_window ":$display" "$holder" 3600 "Kelvarion V01") || fail "no window found while it runs"
[[ $id =~ ^[0-9]+$ ]] || fail "not a window id: $id"
echo "the wait ended with the command, and found the window while it ran"
