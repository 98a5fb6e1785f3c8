#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A clone moved or copied together with its build tree: the set-up of run.sh
# and test.sh configures that tree afresh where it now is, keeping whether it
# has the tests (CMake alone refuses such a tree). A tree made where it is
# keeps its cache, and another project's tree is left to CMake's refusal.
#   tests/packaging/test_moved_clone.sh SOURCE_DIR
set -euo pipefail
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! git -C "$src" rev-parse --verify -q HEAD >/dev/null 2>&1; then
    echo "SKIP: $src is not a git checkout; the clone is copied from its files"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The clone's files as they are now, uncommitted changes included.
copy_clone() {
    mkdir -p "$1"
    git -C "$src" ls-files -z | (cd "$src" && tar --null -T - -c) | tar -x -C "$1"
}
# Configures as run.sh and test.sh do, from the clone at $1 into the build
# tree $2 (the clone's own where empty); the output is kept.
configure_in() {
    (cd "$1" && unset BUILD_TYPE && BUILD_DIR=$2 && source scripts/prepare.sh && configure "${@:3}") >"$work/log" 2>&1
}
# The same, failing the test with the output.
must_configure() {
    configure_in "$@" || { cat "$work/log"; fail "configuring $2 from $1"; }
}
value() { sed -n "/^$1:[A-Z]*=/{s///p;q}" "$2/CMakeCache.txt"; }
says_afresh() { [[ $(<"$work/log") == *"configuring it afresh"* ]]; }

first=$work/first/kelvarion
copy_clone "$first"
must_configure "$first" "" -DBUILD_TESTING=OFF -DKELVARION_BUILD_BENCHMARKS=OFF
must_configure "$first" ""
! says_afresh || fail "a tree made where it is was configured afresh"
[ "$(value KELVARION_BUILD_BENCHMARKS "$first/build")" = OFF ] || fail "a tree made where it is lost its cache"

# The build tree alone copied, and named by BUILD_DIR.
cp -a "$first/build" "$first/build-two"
must_configure "$first" "$first/build-two"
[ "$(value CMAKE_CACHEFILE_DIR "$first/build-two")" = "$first/build-two" ] || fail "the copied tree names another folder"
rm -rf "$first/build-two"
# A tree outside the clone, which stays where it is when the clone moves.
must_configure "$first" "$work/outside" -DBUILD_TESTING=OFF

moved=$work/moved/one/level/deeper
mkdir -p "$(dirname "$moved")"
mv "$work/first" "$moved"
must_configure "$moved/kelvarion" ""
says_afresh || fail "the moved tree was not said to be configured afresh: $(<"$work/log")"
[[ $(<"$work/log") == *"$first/build"* ]] || fail "the old folder was not named: $(<"$work/log")"
[ "$(value CMAKE_HOME_DIRECTORY "$moved/kelvarion/build")" = "$moved/kelvarion" ] || fail "the cache names another source"
[ "$(value BUILD_TESTING "$moved/kelvarion/build")" = OFF ] || fail "the moved tree took the tests on"
must_configure "$moved/kelvarion" "$work/outside"
[ "$(value CMAKE_HOME_DIRECTORY "$work/outside")" = "$moved/kelvarion" ] || fail "the outside tree names another source"

# A copy, configured with the tests as test.sh asks: what is asked wins over
# what the tree had, and the original is left as it was.
copy=$work/copy/kelvarion
mkdir -p "$work/copy"
cp -a "$moved/kelvarion" "$copy"
must_configure "$copy" "" -DBUILD_TESTING=ON -DKELVARION_E2E_TESTS=OFF -DKELVARION_PACKAGING_TESTS=OFF \
    -DKELVARION_BUILD_BENCHMARKS=OFF
says_afresh || fail "the copied tree was not configured afresh"
[ "$(value BUILD_TESTING "$copy/build")" = ON ] || fail "the copy did not take the tests asked for"
[ "$(value CMAKE_CACHEFILE_DIR "$moved/kelvarion/build")" = "$moved/kelvarion/build" ] || fail "the original tree changed"

# Another project's tree, named by BUILD_DIR by mistake, is not taken over.
mkdir -p "$work/other"
printf 'cmake_minimum_required(VERSION 3.16)\nproject(Other NONE)\n' >"$work/other/CMakeLists.txt"
cmake -S "$work/other" -B "$work/other/build" >/dev/null
if configure_in "$copy" "$work/other/build"; then
    fail "another project's build tree was configured for this one"
fi
[ "$(value CMAKE_PROJECT_NAME "$work/other/build")" = Other ] || fail "another project's cache was changed"
echo "a moved or copied clone configures where it is"
