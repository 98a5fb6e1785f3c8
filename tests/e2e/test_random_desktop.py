# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The random input of test_random_input, a shorter run of the same stream,
played at the real program through the X server with openbox managing it."""

import os
import subprocess
import unittest

from xsession import XSession
from program import EXIT_BUTTON, RunningProgram

EVENT_SOURCE = os.environ.get("KELVARION_EVENT_SOURCE", "test_random_input")
SEED = int(os.environ.get("KELVARION_SEED", "20261222"))
COUNT = int(os.environ.get("KELVARION_DESKTOP_EVENTS", "200"))
# Exit holds the focus; alt+F4 asks openbox to close the window.
ENDING_KEYS = {"space", "Return", "KP_Enter", "alt+F4"}


def inside(rect, x, y):
    left, top, width, height = rect
    return left <= x < left + width and top <= y < top + height


class RandomDesktopTest(unittest.TestCase):
    def test_random_input_keeps_every_invariant(self):
        lines = subprocess.run([EVENT_SOURCE, "--print-events", str(SEED), str(COUNT)],
                               capture_output=True, text=True, check=True).stdout.splitlines()
        self.assertEqual(len(lines), COUNT)
        with XSession() as session:
            self.session = session
            self.launch()
            for number, line in enumerate(lines):
                self.play(line, f"seed {SEED}, event {number} ({line})")

    def launch(self):
        self.program = RunningProgram(self.session)
        self.process = self.program.process
        self.main = self.program.wait_for_main()
        self.info = None
        self.info_title = None

    def info_windows(self):
        return [w for w in self.program.windows() if w != self.main]

    def play(self, line, where):
        event, opens = line.split("|")
        words = event.split()
        kind = words[0]
        before = self.info
        focused = self.session.active_window()
        focused_main = focused == self.main
        ends = False

        if kind in ("click", "drag"):
            window = self.main if words[1] == "main" else self.info
            if window is None:
                return
            x, y, _, _ = self.session.geometry(window)
            points = [int(v) for v in words[2:]]
            if kind == "click":
                self.session.click(x + points[0], y + points[1])
                release = points[:2]
            else:
                self.session.run("xdotool", "mousemove", "--sync", str(x + points[0]), str(y + points[1]),
                                 "mousedown", "1", "mousemove", "--sync", str(x + points[2]), str(y + points[3]),
                                 "mouseup", "1")
                release = points[2:]
            ends = window == self.main and before is None and inside(EXIT_BUTTON, *points[:2]) \
                and inside(EXIT_BUTTON, *release)
        elif kind == "key":
            self.session.key(words[1])
            ends = before is None and focused_main and words[1] in ENDING_KEYS
        elif kind == "close":
            window = self.main if words[1] == "main" else self.info
            if window is None:
                return
            # The table is never active while the information window is
            # open: nothing to wait for then.
            sync = [] if window == self.main and before is not None else ["--sync"]
            self.session.run("xdotool", "windowactivate", *sync, str(window), check=False)
            self.session.key("alt+F4")
            ends = window == self.main and before is None
        elif kind == "move":
            if self.info is None:
                return
            self.session.run("xdotool", "windowmove", "--sync", str(self.info), words[2], words[3])

        if ends:
            status = self.program.exited()
            if status is None:
                self.fail(f"{where}: the program did not end; its windows shown: "
                          f"{self.program.titles()}, main {self.main:#x}, "
                          f"active {self.session.active_window() or 0:#x}")
            self.assertEqual(status, 0, where)
            self.launch()
            return
        self.assertIsNone(self.process.poll(), where + ": the program ended")

        # Let a window that the event opens or closes come or go.
        expect_new = before is None and opens != "-" and words[1] == "main"
        if expect_new:
            self.info = self.program.window_titled(opens)
            self.info_title = opens
        else:
            # Whether a window closes depends on where the focus was (the
            # information window takes it back from the table): once the
            # program has handled the event, it has closed or it stays.
            self.session.settle(self.main)
        infos = self.info_windows()
        if self.info is not None and self.info not in infos:
            self.info = None  # closed; closing is always allowed
        self.assertLessEqual(len(infos), 1, where + ": more than one information window")
        if self.info is not None:
            self.assertEqual(infos, [self.info], where)
            self.assertEqual(self.session.title(self.info), self.info_title, where)
        else:
            self.assertEqual(infos, [], where + ": a window opened without a click on a cell")


if __name__ == "__main__":
    unittest.main()
