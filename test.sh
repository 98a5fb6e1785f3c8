#!/usr/bin/env bash
# Installs what is missing of both sections of debian-packages.txt, builds
# everything, and runs every test: once in the normal build, and once more
# built with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer,
# where any report fails the test that caused it. KELVARION_SANITIZE=0 skips
# the second run.
set -euo pipefail
source "$(dirname "$0")/scripts/prepare.sh"

install_missing_packages build test
configure -DBUILD_TESTING=ON
build
(cd "$build_dir" && ctest --output-on-failure --parallel "$(nproc)" "$@")

if [ "${KELVARION_SANITIZE:-1}" != 0 ]; then
    build_dir=${SANITIZE_BUILD_DIR:-$root/build-sanitize}
    configure -DBUILD_TESTING=ON -DKELVARION_SANITIZE=ON
    build
    export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0"
    export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="suppressions=$root/tests/sanitizers/ubsan.supp:print_stacktrace=1:halt_on_error=1"
    (cd "$build_dir" && ctest --output-on-failure --parallel "$(nproc)" "$@")
fi
