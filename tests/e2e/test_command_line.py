# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's own options and its word where no display can be opened:
what a user sees on the terminal, and the status, against literals."""

import os
import subprocess
import tempfile
import unittest

from program import PROGRAM

USAGE = """Usage: kelvarion [QT-OPTION]...
Shows the short-form periodic table with Russian captions; click an element
to see its Russian name and melting temperature in kelvins. Without a pointer,
type an element's symbol, atomic number or the start of its Russian name on
the table (fe, 26 or жел for iron) and its window opens.

  --help     print this help and exit
  --version  print the version and exit

Any other option is left to Qt, such as -platform NAME, -display NAME or -reverse.
"""
NOT_SET = ("kelvarion: no display to show the periodic table on: DISPLAY and WAYLAND_DISPLAY are not set; "
           "start it in a desktop session\n")


def silent_display():
    """An X display name that no server answers on this machine."""
    for number in range(917, 1000):
        if not os.path.exists(f"/tmp/.X{number}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return f":{number}"
    raise unittest.SkipTest("every display from :917 on is taken")


def cannot_open(name):
    return (f"kelvarion: cannot open the display {name} to show the periodic table on: "
            "start it in a desktop session, or name a display that answers\n")


class CommandLineTest(unittest.TestCase):
    def run_program(self, arguments, **environment):
        with tempfile.TemporaryDirectory() as runtime:
            os.chmod(runtime, 0o700)
            env = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
            env.update(XDG_RUNTIME_DIR=runtime, **environment)
            return subprocess.run([PROGRAM, *arguments], env=env, capture_output=True, text=True, timeout=60)

    def test_options_print_and_end_without_a_display(self):
        cases = {
            "help": (["--help"], USAGE),
            "version": (["--version"], "kelvarion 1.00\n"),
            "version after a Qt option": (["-platform", "xcb", "--version"], "kelvarion 1.00\n"),
        }
        for name, (arguments, expected) in cases.items():
            with self.subTest(name):
                result = self.run_program(arguments)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (0, expected, ""))

    def test_no_display_is_one_line_and_status_1(self):
        silent = silent_display()
        cases = {
            "nothing set": ([], {}, NOT_SET),
            "DISPLAY silent": ([], {"DISPLAY": silent}, cannot_open(silent)),
            "-display silent": (["-display", silent], {}, cannot_open(silent)),
            "WAYLAND_DISPLAY silent": ([], {"WAYLAND_DISPLAY": "kelvarion-nowhere"},
                                       cannot_open("kelvarion-nowhere")),
            "wayland chosen, silent": ([], {"WAYLAND_DISPLAY": "kelvarion-nowhere", "QT_QPA_PLATFORM": "wayland"},
                                       cannot_open("kelvarion-nowhere")),
        }
        for name, (arguments, environment, expected) in cases.items():
            with self.subTest(name):
                result = self.run_program(arguments, **environment)
                # A negative status is a signal: the abort of Qt's qFatal.
                self.assertEqual((result.returncode, result.stdout, result.stderr), (1, "", expected))

    def test_a_platform_that_cannot_load_keeps_qts_words(self):
        # Not a missing display: Qt's own message names the cause; still no abort.
        result = self.run_program(["-platform", "kelvarion-nowhere"], DISPLAY=silent_display())
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn('Could not find the Qt platform plugin "kelvarion-nowhere"', result.stderr)
        self.assertNotIn("kelvarion: ", result.stderr)


if __name__ == "__main__":
    unittest.main()
