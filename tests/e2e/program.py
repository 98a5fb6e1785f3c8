# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The program as the end-to-end tests run it: where it is, what its windows
must be (from tests/reference/layout.py), and RunningProgram, the one way
they start it in an X session, find its main window, open an element, close
the element's window and end it."""

import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "reference"))

from layout import (  # noqa: E402
    BACKGROUND, CELLS, CLOSE_BUTTON, CLOSE_CENTRE, EXIT_BUTTON, EXIT_CENTRE, INFO_SIZE, MAIN_SIZE, MAIN_TITLE)
from xsession import process_exited, wait_for  # noqa: E402

__all__ = ["BACKGROUND", "CELLS", "CLOSE_BUTTON", "CLOSE_CENTRE", "EXIT_BUTTON", "EXIT_CENTRE", "INFO_SIZE", "MAIN_SIZE",
           "MAIN_TITLE", "PROGRAM", "RunningProgram"]

PROGRAM = os.environ.get("KELVARION", "kelvarion")


class RunningProgram:
    """The program started in session (an XSession) with args, or as
    command (with env, where given, in place of the session's). Where the
    process started is not the program but starts it (strace), by_class
    finds its windows by their class. Points are logical pixels, scaled by
    scale to the session's device pixels."""

    def __init__(self, session, *args, command=None, env=None, by_class=False, scale=1):
        self.session = session
        self.scale = scale
        self.by_class = by_class
        if env is None:
            self.process = session.start(*(command or [PROGRAM, *args]))
        else:
            self.process = subprocess.Popen(command or [PROGRAM, *args], env=env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            session.processes.append(self.process)
        self.main = None

    # Windows ------------------------------------------------------------------

    def windows(self):
        """The program's visible windows."""
        if not self.by_class:
            return self.session.windows_of(self.process.pid)
        out = self.session.run("xdotool", "search", "--onlyvisible", "--class", "kelvarion", check=False)
        return [int(w) for w in out.split()]

    def window_titled(self, title, timeout=10.0):
        return wait_for(lambda: next((w for w in self.windows() if self.session.title(w) == title), None),
                        timeout=timeout, what=f"window {title!r}")

    def titles(self):
        return sorted(t for t in (self.session.title(w) for w in self.windows()) if t is not None)

    def wait_for_main(self, timeout=10.0, active=True):
        """The main window, once shown (and active, unless told otherwise)."""
        self.main = self.window_titled(MAIN_TITLE, timeout=timeout)
        if active:
            wait_for(lambda: self.session.active_window() == self.main, what="main window active")
        return self.main

    # Input, in logical pixels of a window ---------------------------------------

    def at(self, window, point):
        x, y, _, _ = self.session.geometry(window)
        return x + round(point[0] * self.scale), y + round(point[1] * self.scale)

    def click(self, window, point):
        self.session.click(*self.at(window, point))

    # What a user does ---------------------------------------------------------

    def open(self, number=26):
        """Clicks element number's cell and returns its window once it is
        active and the program has handled what came before."""
        centre, title, _, _ = CELLS[number]
        self.click(self.main, centre)
        return self.wait_opened(title)

    def wait_opened(self, title):
        info = self.window_titled(title)
        wait_for(lambda: self.session.active_window() == info, what=f"{title} active")
        self.session.settle(info)
        return info

    def wait_closed(self, info):
        wait_for(lambda: info not in self.windows(), what="information window closed")

    def close(self, info):
        """Close, clicked: the element's window goes, the table is active and
        the program has handled what came before."""
        self.click(info, CLOSE_CENTRE)
        self.wait_closed(info)
        wait_for(lambda: self.session.active_window() == self.main, what="main window active")
        self.session.settle(self.main)

    def exit(self):
        """Exit, clicked; returns the exit status, None if it did not end."""
        self.click(self.main, EXIT_CENTRE)
        return self.exited()

    def exited(self, timeout=30.0):
        return process_exited(self.process, timeout=timeout)

    def running(self):
        return self.process.poll() is None
