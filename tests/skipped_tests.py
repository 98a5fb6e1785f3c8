# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Names, after a ctest run, each test that was skipped and each that passed
with cases skipped, with the reasons the tests printed ("SKIP: ...",
"SKIPPED CASE: ..." and Qt Test's "SKIP   : ..."), from the JUnit file that ctest --output-junit wrote:

    python3 tests/skipped_tests.py JUNIT_FILE"""

import sys
import xml.etree.ElementTree as ElementTree


def reasons(output, prefix):
    return [line[len(prefix):].strip() for line in output.splitlines() if line.startswith(prefix)]


def main(path):
    for case in ElementTree.parse(path).getroot().iter("testcase"):
        name = case.get("name")
        output = case.findtext("system-out") or ""
        skipped = case.find("skipped")
        if skipped is not None:
            why = reasons(output, "SKIP:") or [output.strip().splitlines()[-1] if output.strip()
                                               else skipped.get("message", "no reason printed")]
            for reason in why:
                print(f"Skipped: {name}: {reason}")
        elif case.get("status") == "run":
            # run_unittest's lines, and Qt Test's for a QSKIP.
            for reason in reasons(output, "SKIPPED CASE:") + reasons(output, "SKIP   :"):
                print(f"Passed with a case skipped: {name}: {reason}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
