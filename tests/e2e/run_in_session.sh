#!/bin/sh
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a command in a D-Bus session of its own, with a runtime folder of its
# own: the accessibility bus keeps its socket there, or else in
# ~/.cache/at-spi, where sessions running side by side take each other's.
runtime=$(mktemp -d) || exit 1
XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$@"
status=$?
rm -rf "$runtime"
exit $status
