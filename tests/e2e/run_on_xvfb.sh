#!/bin/sh
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on an X server of its own, with no window manager: Xvfb
# picks a free display itself (-displayfd), so that runs side by side never
# take the same one, as xvfb-run -a can.
set -eu
folder=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || :; wait "$xvfb" 2>/dev/null || :; rm -rf "$folder"' EXIT
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$folder/display" &
xvfb=$!
read -r number <"$folder/display" || :
if [ -z "${number:-}" ]; then
    echo "Xvfb did not start" >&2
    exit 1
fi
status=0
DISPLAY=:$number "$@" || status=$?
exit $status
