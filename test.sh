#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing of both sections of debian-packages.txt, builds
# everything, and runs every test: once in the normal build, and once more
# built with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer,
# where any report fails the test that caused it. KELVARION_SANITIZE=0 skips
# the second run. After each run, the tests skipped are named with why.
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"

run_tests() {
    local status=0 junit=$build_dir/Testing/kelvarion-junit.xml
    rm -f "$junit"
    (cd "$build_dir" && ctest --output-on-failure --parallel "$(nproc)" --output-junit "$junit" "$@") || status=$?
    if [ -f "$junit" ] && [ -x /usr/bin/python3 ]; then
        /usr/bin/python3 "$root/tests/skipped_tests.py" "$junit" || status=1
    fi
    return "$status"
}

install_missing_packages build test
configure -DBUILD_TESTING=ON
build
run_tests "$@"

if [ "${KELVARION_SANITIZE:-1}" != 0 ]; then
    build_dir=${SANITIZE_BUILD_DIR:-$root/build-sanitize}
    configure -DBUILD_TESTING=ON -DKELVARION_SANITIZE=ON
    build
    export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0"
    export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="suppressions=$root/tests/sanitizers/ubsan.supp:print_stacktrace=1:halt_on_error=1"
    run_tests "$@"
fi
