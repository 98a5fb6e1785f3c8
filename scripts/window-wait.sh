# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced, not run: the wait of scripts/test-on-release.sh for the program's
# main window.
#   wait_for_window DISPLAY PID TIMEOUT TITLE
# Waits up to TIMEOUT seconds for a window named TITLE on DISPLAY while process
# PID runs, and prints its id. Returns 2 as soon as that process has ended (a
# zombie has ended too), 1 when the time is out.
wait_for_window() {
    local deadline=$(($(date +%s) + $3)) id state
    while [ "$(date +%s)" -lt "$deadline" ]; do
        # Bounded: a query the server does not answer (for minutes, on a busy
        # machine) must not hold the wait past the command's end.
        id=$(DISPLAY=$1 timeout 10 xdotool search --name "^$4\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        state=$(sed -n 's/^[0-9]* (.*) \([A-Z]\) .*/\1/p' "/proc/$2/stat" 2>/dev/null) || true
        [ -n "$state" ] && [ "$state" != Z ] || return 2
        sleep 1
    done
    return 1
}
