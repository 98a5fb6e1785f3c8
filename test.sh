#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"

install_missing_packages
configure_and_build
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" "$@"
