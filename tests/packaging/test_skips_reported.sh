#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A skip is a skip: run_unittest.py ends with 77 where nothing ran (every case
# skipped, a class skipped whole, a module that skipped itself), naming why;
# with 0 where some cases ran and others skipped, naming those; with 1 on a
# failure. skipped_tests.py names them from ctest's JUnit file, also where a
# passed test printed far more than ctest keeps by default.
#   tests/packaging/test_skips_reported.sh SOURCE_DIR PYTHON BUILD_DIR
set -euo pipefail
src=$(cd "$1" && pwd) python=$2 build=$(cd "$3" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat >all_skipped.py <<'PY'
import unittest
@unittest.skipIf(True, "Orca 99 is not known here")
class A(unittest.TestCase):
    def test_a(self): pass
    def test_b(self): pass
PY
cat >self_skipped.py <<'PY'
import unittest
raise unittest.SkipTest("no display here")
PY
cat >some_skipped.py <<'PY'
import unittest
class A(unittest.TestCase):
    def test_ran(self): pass
    @unittest.skip("icewm is not installed")
    def test_icewm(self): pass
    def test_states(self):
        for state in ("shaded", "sticky"):
            with self.subTest(state=state):
                if state == "sticky":
                    self.skipTest("sticky not granted")
PY
cat >skipped_then_failed.py <<'PY'
import unittest
class A(unittest.TestCase):
    @unittest.skip("not here")
    def test_skipped(self): pass
    def test_failed(self): self.fail("broken")
PY
run() { # run EXPECTED-STATUS MODULE...
    local status=0
    out=$("$python" "$src/tests/e2e/run_unittest.py" "${@:2}" 2>&1) || status=$?
    [ "$status" -eq "$1" ] || fail "${*:2}: status $status, not $1: $out"
}
run 77 all_skipped
[[ $out == *"SKIP: nothing ran in all_skipped: Orca 99 is not known here"* ]] || fail "all_skipped said: $out"
run 77 self_skipped
[[ $out == *"SKIP: nothing ran in self_skipped: no display here"* ]] || fail "self_skipped said: $out"
run 0 some_skipped
[[ $out == *"SKIPPED CASE: some_skipped.A.test_icewm: icewm is not installed"* ]] || fail "some_skipped said: $out"
[[ $out == *"SKIPPED CASE: some_skipped.A.test_states (state='sticky'): sticky not granted"* ]] \
    || fail "some_skipped said: $out"
[[ $out != *"SKIP: nothing ran"* ]] || fail "some_skipped was taken for skipped whole: $out"
run 1 skipped_then_failed
run 0 all_skipped some_skipped

# ctest's JUnit file, of the form CMake 3.25 to 4.3 write.
cat >junit.xml <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Kelvarion" tests="3" failures="0" disabled="0" skipped="1" hostname="" time="1">
	<testcase name="e2e_orca" classname="e2e_orca" time="0.9" status="notrun">
		<skipped message="SKIP_RETURN_CODE=77"/>
		<system-out>OK (skipped=5)
SKIP: nothing ran in test_orca: Orca 99 is not known here
</system-out>
	</testcase>
	<testcase name="e2e_window_states" classname="e2e_window_states" time="60" status="run">
		<system-out>SKIPPED CASE: test_window_states.IcewmTest.test_roll_up: icewm is not installed
</system-out>
	</testcase>
	<testcase name="test_windows" classname="test_windows" time="2" status="run">
		<system-out>PASS   : TestWindows::initTestCase()
</system-out>
	</testcase>
</testsuite>
XML
listed=$("$python" "$src/tests/skipped_tests.py" junit.xml)
expected="Skipped: e2e_orca: nothing ran in test_orca: Orca 99 is not known here
Passed with a case skipped: e2e_window_states: test_window_states.IcewmTest.test_roll_up: icewm is not installed"
[ "$listed" = "$expected" ] || fail "skipped_tests.py listed: $listed"

# A passed test whose skipped case is named after 4 KiB of output (the
# end-to-end tests print that much), run by ctest with the build tree's own
# settings for it.
mkdir -p long/build
cat >long/CMakeLists.txt <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(Long NONE)
enable_testing()
add_test(NAME long COMMAND "$python" -c "print('x' * 4096); print('SKIPPED CASE: long.A.test_b: not here')")
CMAKE
cmake -S long -B long/build >/dev/null
cp "$build/CTestCustom.cmake" long/build/
(cd long/build && ctest --output-junit junit.xml >/dev/null) || fail "ctest of the long test"
listed=$("$python" "$src/tests/skipped_tests.py" long/build/junit.xml)
[ "$listed" = "Passed with a case skipped: long: long.A.test_b: not here" ] \
    || fail "after a long output, skipped_tests.py listed: '$listed'"
echo "nothing run is a skip, a case skipped is named"
