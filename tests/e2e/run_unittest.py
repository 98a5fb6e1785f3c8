# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs unittest names as python3 -m unittest -v does, but ends as ctest
must see it: a run of which every case skipped (or whose module or class
skipped whole) ends with status 77, which the test's SKIP_RETURN_CODE makes
"Skipped", and says why; a run of which some cases skipped passes and names
them. unittest alone counts a run that checked nothing as passed.

    python3 run_unittest.py NAME..."""

import os
import sys
import unittest

SKIPPED = 77


class CountingResult(unittest.TextTestResult):
    """Counts the cases that ran to an end other than a skip."""

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.checked = 0

    def addSuccess(self, test):
        super().addSuccess(test)
        self.checked += 1

    def addSubTest(self, test, subtest, err):
        super().addSubTest(test, subtest, err)
        if err is None:
            self.checked += 1


class SkippedWhole(unittest.TestCase):
    """A module that skipped itself on import, as one skipped case."""

    def __init__(self, name, reason):
        super().__init__()
        self.name, self.reason = name, reason

    def id(self):
        return self.name

    def runTest(self):
        self.skipTest(self.reason)


def main(names):
    # As python3 -m unittest: the modules are found from the working directory.
    sys.path.insert(0, os.getcwd())
    suite = unittest.TestSuite()
    for name in names:
        try:
            suite.addTest(unittest.defaultTestLoader.loadTestsFromName(name))
        except unittest.SkipTest as skip:
            suite.addTest(SkippedWhole(name, str(skip)))
    result = unittest.TextTestRunner(resultclass=CountingResult, verbosity=2).run(suite)
    if result.wasSuccessful() and result.checked == 0:
        why = sorted({reason for _, reason in result.skipped}) or ["no test found"]
        print(f"SKIP: nothing ran in {' '.join(names)}: {'; '.join(why)}", flush=True)
        return SKIPPED
    for test, reason in result.skipped:
        print(f"SKIPPED CASE: {test.id()}: {reason}", flush=True)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
