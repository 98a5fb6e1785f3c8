#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what building and running need (the [build] section of
# debian-packages.txt), builds the program, and starts Kelvarion.
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"

install_missing_packages build
# A new build tree is configured without the tests, which need the [test]
# packages; one that ./test.sh configured keeps its tests.
if [ -f "$build_dir/CMakeCache.txt" ]; then
    configure
else
    configure -DBUILD_TESTING=OFF
fi
build --target kelvarion

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: run ./run.sh from a desktop session, or without one as: xvfb-run -a ./run.sh" >&2
    exit 1
fi
exec "$build_dir/app/kelvarion"
