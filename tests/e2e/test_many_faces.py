# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program's windows, at ratios 1, 1.5 and 2, are pixel for pixel
the same with fonts-noto-core's many faces installed as where they are
hidden: a mount namespace lays an empty folder over each folder of the
package's faces, whose caches then no longer hold, so the program sees the
machine's other faces alone, as on a machine without the package."""

import os
import subprocess
import tempfile
import unittest

from xsession import XSession, screenshot, wait_for
from program import BACKGROUND, PROGRAM, RunningProgram

MANY_FACES_PACKAGE = "fonts-noto-core"
# Fewer would say little about a desktop's set: the package has over 250.
FEWEST_FACES = 200
SCALES = (1, 1.5, 2)
IRON = 26

# Where any mount is shared, all are made private first, so that nothing
# mounted here reaches the machine. The caches' folders named before the
# first "--" are made read-only: fontconfig, where the program fell back to
# it, would scan a hidden folder and write its empty cache over the real one.
# The folders named before the second are hidden; then the rest is run.
HIDING = ('if grep -q " shared:" /proc/self/mountinfo; then mount --make-rprivate / || exit 1; fi; '
          'while [ "$1" != -- ]; do mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" || exit 1; shift; done; '
          'shift; while [ "$1" != -- ]; do mount -t tmpfs -o ro tmpfs "$1" || exit 1; shift; done; shift; exec "$@"')
# As the build found them.
CACHE_FOLDERS = [folder for folder in os.environ.get("KELVARION_FONT_CACHE_DIRS", "/var/cache/fontconfig").split(":")
                 if os.path.isdir(folder)]


def package_font_folders(package):
    """The folders holding package's font files, none where it is not installed."""
    result = subprocess.run(["dpkg-query", "-L", package], capture_output=True, text=True, timeout=30)
    if result.returncode != 0:
        return []
    files = [line for line in result.stdout.splitlines() if line.endswith((".ttf", ".otf", ".ttc"))]
    return sorted({os.path.dirname(path) for path in files})


def installed_faces_in(folders):
    """How many faces fontconfig, as the system is configured, lists from folders."""
    out = subprocess.run(["fc-list", "--format", "%{file}\n"], capture_output=True, text=True,
                         timeout=60, check=True).stdout
    return sum(1 for path in out.splitlines() if os.path.dirname(path) in folders)


def hiding(folders):
    return ["unshare", "--mount", "--propagation", "unchanged", "sh", "-c", HIDING, "sh",
            *CACHE_FOLDERS, "--", *folders, "--"]


class ManyFacesTest(unittest.TestCase):
    def setUp(self):
        self.folders = package_font_folders(MANY_FACES_PACKAGE)
        faces = installed_faces_in(self.folders) if self.folders else 0
        if faces < FEWEST_FACES:
            self.skipTest(f"{MANY_FACES_PACKAGE} is not installed ({faces} of its faces listed, "
                          f"at least {FEWEST_FACES} needed)")
        result = subprocess.run([*hiding(self.folders), "true"], capture_output=True, text=True, timeout=30)
        if result.returncode != 0:
            self.skipTest(f"no mount namespace to hide {MANY_FACES_PACKAGE}'s faces in: {result.stderr.strip()}")

    def windows(self, session, scale, command):
        """The pixels of the main window and of iron's, as the program started
        by command draws them."""
        # Off the windows, where the last program's Exit was clicked, so that
        # no button is drawn under the pointer.
        session.run("xdotool", "mousemove", str(session.screen[0] - 1), str(session.screen[1] - 1))
        program = RunningProgram(session, command=command, scale=scale)
        main = program.wait_for_main(timeout=30)
        session.settle(main)
        # Painted: the corner above the period column is background.
        main_shot = wait_for(lambda: (lambda s: s if s[2][round(40 * scale)][round(36 * scale)] == BACKGROUND
                                      else None)(screenshot(session, main)), what="first paint")
        info = program.open(IRON)
        info_shot = screenshot(session, info)
        program.close(info)
        self.assertEqual(program.exit(), 0)
        return main_shot, info_shot

    def assertSamePixels(self, shot, expected, what):
        self.assertEqual(shot[:2], expected[:2], f"{what}: size")
        differing = [(x, y) for y, (row, expected_row) in enumerate(zip(shot[2], expected[2]))
                     for x, (pixel, expected_pixel) in enumerate(zip(row, expected_row)) if pixel != expected_pixel]
        self.assertEqual(differing[:5], [], f"{what}: {len(differing)} pixels differ")

    def test_windows_the_same_with_many_faces(self):
        for scale in SCALES:
            with self.subTest(scale=scale), XSession(scale=scale) as session, \
                    tempfile.TemporaryDirectory(prefix="kelvarion-home-") as home:
                # Nothing of the user's: no faces, nor caches of them.
                session.env["HOME"] = home
                for name in ("XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"):
                    session.env.pop(name, None)
                without = self.windows(session, scale, [*hiding(self.folders), PROGRAM])
                with_many = self.windows(session, scale, [PROGRAM])
                self.assertSamePixels(with_many[0], without[0], f"main window at {scale}")
                self.assertSamePixels(with_many[1], without[1], f"iron's window at {scale}")


if __name__ == "__main__":
    unittest.main()
