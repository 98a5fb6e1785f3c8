#!/usr/bin/env bash
# Installs what is missing, builds, and starts Kelvarion.
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"

install_missing_packages
configure_and_build

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: run ./run.sh from a desktop session, or without one as: xvfb-run -a ./run.sh" >&2
    exit 1
fi
exec "$build_dir/app/kelvarion"
