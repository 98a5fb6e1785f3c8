# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The program driven through AT-SPI alone, where no input reaches it from
the test (weston's headless backend, the compositors run natively): shared
by the weston, GNOME and Plasma, and wlroots modules, so that each drives
it the same way."""

import subprocess

from xsession import process_exited, wait_for
from program import CELLS, MAIN_TITLE, PROGRAM

FE_TITLE = CELLS[26][1]


def walk(node, depth=0):
    """node and its descendants, depth first; deep enough for the program's
    tree, and bounded should a broken tree loop."""
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


class AtspiDrivingMixin:
    """The program started and driven through its accessible tree. The test
    case's setUp sets self.atspi (pyatspi), self.env (the program's
    environment) and self.stderr (a file the program writes to)."""

    def start(self):
        self.process = subprocess.Popen([PROGRAM], env=self.env, stdout=subprocess.DEVNULL, stderr=self.stderr)
        self.addCleanup(lambda: self.process.poll() is None and (self.process.kill(), self.process.wait()))

    def application(self):
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def windows(self):
        app = self.application()
        if app is None:
            return {}
        windows = (app.getChildAtIndex(i) for i in range(app.childCount))
        return {f.name: f for f in windows if f is not None and f.getState().contains(self.atspi.STATE_SHOWING)}

    def window(self, title):
        try:
            return wait_for(lambda: self.windows().get(title), timeout=30, interval=0.1, what=f"window {title!r}")
        except AssertionError:
            self.stderr.seek(0)
            raise AssertionError(f"no window {title!r}; the program said: {self.stderr.read()[-2000:]}") from None

    def button(self, window, name):
        return wait_for(lambda: next((n for n in walk(window) if n.getRole() == self.atspi.ROLE_PUSH_BUTTON
                                      and n.name == name), None), timeout=30, interval=0.1, what=f"button {name!r}")

    def press(self, window, name):
        self.button(window, name).queryAction().doAction(0)

    def enabled(self, window):
        return window.getState().contains(self.atspi.STATE_ENABLED)

    def check_open(self):
        """What else holds while the information window is open."""

    def check_exit(self, status):
        """The program's exit status after Exit."""
        self.assertEqual(status, 0)

    def visit(self):
        """Open Fe, see the table disabled, Close, see it enabled, Exit."""
        main = self.window(MAIN_TITLE)
        wait_for(lambda: self.enabled(self.button(main, "Exit")), what="Exit enabled")
        self.press(main, FE_TITLE)
        info = self.window(FE_TITLE)
        wait_for(lambda: not self.enabled(self.button(main, "Exit")), what="table disabled")
        self.check_open()
        self.press(info, "Close")
        wait_for(lambda: FE_TITLE not in self.windows(), what="information window closed")
        wait_for(lambda: self.enabled(self.button(main, "Exit")), what="table enabled again")
        self.press(main, "Exit")
        self.check_exit(process_exited(self.process))
