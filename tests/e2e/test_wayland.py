# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The program under weston, natively (QT_QPA_PLATFORM=wayland) and through
XWayland (the program's own choice), driven through AT-SPI. The compositor
places the windows: no centring is asserted.

Run inside a D-Bus session of its own for AT-SPI (run_in_session.sh)."""

import subprocess
import tempfile
import unittest

from atspi_driving import AtspiDrivingMixin
from program import CELLS, INFO_SIZE, MAIN_SIZE, MAIN_TITLE
from wayland import Weston, client_toplevels

FE_TITLE = CELLS[26][1]


class WestonTestCase(AtspiDrivingMixin, unittest.TestCase):
    """weston of its own for each test, the program driven through AT-SPI."""
    xwayland = False

    def setUp(self):
        import pyatspi
        self.atspi = pyatspi
        self.weston = Weston(xwayland=self.xwayland).__enter__()
        self.addCleanup(self.weston.__exit__, None, None, None)
        self.env = dict(self.weston.env)
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.stderr = tempfile.TemporaryFile(mode="w+", errors="replace")
        self.addCleanup(self.stderr.close)


class NativeWaylandTest(WestonTestCase):
    def test_windows_parent_and_exit(self):
        self.env["QT_QPA_PLATFORM"] = "wayland"
        self.env["WAYLAND_DEBUG"] = "client"
        # At exit the Wayland client library and Qt's unloaded Wayland plugin
        # leave allocations that LeakSanitizer reports; they are not the
        # program's, and its other tests check its leaks.
        if "ASAN_OPTIONS" in self.env:
            self.env["ASAN_OPTIONS"] += ":detect_leaks=0"
        self.start()
        self.visit()
        self.stderr.seek(0)
        protocol = self.stderr.read()
        toplevels = client_toplevels(protocol)
        by_title = {t.get("title"): (n, t) for n, t in toplevels.items()}
        self.assertIn(MAIN_TITLE, by_title)
        self.assertIn(FE_TITLE, by_title)
        main_id, main = by_title[MAIN_TITLE]
        _, info = by_title[FE_TITLE]
        self.assertEqual(info.get("parent"), main_id, "the information window's parent")
        for title, toplevel in ((MAIN_TITLE, main), (FE_TITLE, info)):
            self.assertIn("min", toplevel, title)
            self.assertEqual(toplevel["min"], toplevel.get("max"), f"{title}: not a fixed size")


class XWaylandTest(WestonTestCase):
    xwayland = True

    def x11(self, *args):
        # Only reads the X display: XWayland here takes no input events.
        return subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=30).stdout

    def x11_window(self, title):
        return next((int(w) for w in self.x11("xdotool", "search", "--name", title).split()
                     if self.x11("xdotool", "getwindowname", w).strip() == title), None)

    def check_open(self):
        main, info = self.x11_window(MAIN_TITLE), self.x11_window(FE_TITLE)
        self.assertIsNotNone(info, "the information window is not on XWayland's display")
        self.assertIn(f"window id # {hex(main)}", self.x11("xprop", "-id", str(info), "WM_TRANSIENT_FOR"))
        for window, (w, h) in ((main, MAIN_SIZE), (info, INFO_SIZE)):
            hints = self.x11("xprop", "-id", str(window), "WM_NORMAL_HINTS")
            self.assertIn(f"minimum size: {w} by {h}", hints)
            self.assertIn(f"maximum size: {w} by {h}", hints)

    def test_program_chooses_x11_and_works(self):
        self.start()
        self.window(MAIN_TITLE)
        self.assertIsNotNone(self.x11_window(MAIN_TITLE), "not on XWayland's display")
        self.visit()


if __name__ == "__main__":
    unittest.main()
