# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program under sway and labwc, wlroots' tiling and stacking
compositors, headless with the configuration their packages ship: through
XWayland, the program's own choice there, what the X11 managers are checked
for; natively (QT_QPA_PLATFORM=wayland) what Qt allows, driven through
AT-SPI. Neither tells the program its frames; sway places the windows
itself, labwc where the program asks: what each does is checked.

Run inside a D-Bus session of its own for AT-SPI (run_in_session.sh)."""

import unittest

from compositor_cases import NativeMixin, XWaylandMixin
from compositors import OnOneWlroots
from program import CELLS, MAIN_TITLE
from xsession import wait_for

FE_TITLE = CELLS[26][1]


def centre(rect):
    x, y, w, h = rect
    return (x + w / 2, y + h / 2)


class WlrootsXWaylandMixin(OnOneWlroots, XWaylandMixin):
    """Under the compositor through XWayland: the hints, the sizes against
    maximise and full screen (XWaylandMixin), and the visit."""
    # wlroots' X11 side tells no frame extents.
    frames_told = False

    def assert_placed(self, main, info):
        """Where the compositor put both windows."""
        raise NotImplementedError

    def close_as_the_compositor(self, window):
        """The compositor's close of window, as its user gives it."""
        raise NotImplementedError

    def assert_same_centre(self, a, b, what):
        (ax, ay), (bx, by) = centre(a), centre(b)
        self.assertLessEqual(max(abs(ax - bx), abs(ay - by)), 1, f"{what}: {a} against {b}")

    def test_visit(self):
        s = self.session
        self.start()
        info = self.program.open(26)
        self.assert_placed(self.main, info)
        # A click on the disabled table, and an activation of it as a taskbar
        # makes: the keyboard stays with the information window.
        self.program.click(self.main, (300, 450))
        s.settle(self.main)
        wait_for(lambda: s.active_window() == info, timeout=5, what="information window active after a click")
        s.run("xdotool", "windowactivate", str(self.main), check=False)
        s.settle(self.main)
        wait_for(lambda: s.active_window() == info, timeout=5, what="information window active again")
        s.key("Tab", "space")
        self.program.wait_closed(info)
        wait_for(lambda: s.active_window() == self.main, what="main window active")
        # Opened again and closed with the mouse, and by the compositor (the
        # pointer moved in between: xdotool waits for a move); then Exit.
        self.program.close(self.program.open(26))
        info = self.program.open(26)
        self.close_as_the_compositor(info)
        self.program.wait_closed(info)
        wait_for(lambda: s.active_window() == self.main, what="main window active after the compositor's close")
        s.settle(self.main)
        self.assertEqual(self.program.exit(), 0)


class SwayXWaylandTest(WlrootsXWaylandMixin, unittest.TestCase):
    compositor = "sway"

    def close_as_the_compositor(self, window):
        # Its kill command, bound to mod+shift+q.
        self.session.swaymsg(f"[id={window}]", "kill")

    def assert_placed(self, main, info):
        # Fixed-size windows float; sway centres a floating window's client
        # area on its workspace (the output less swaybar), its title bar
        # left out.
        s = self.session
        for window in (main, info):
            node, workspace = s.sway_node(window)
            self.assertIsNotNone(node, f"{s.title(window)} not in sway's tree")
            self.assertEqual(node["type"], "floating_con", f"{s.title(window)} does not float")
            area = workspace["rect"]
            self.assert_same_centre(s.geometry(window), (area["x"], area["y"], area["width"], area["height"]),
                                    f"{s.title(window)} on its workspace")


class LabwcXWaylandTest(WlrootsXWaylandMixin, unittest.TestCase):
    compositor = "labwc"

    def close_as_the_compositor(self, window):
        # Its title bar's close and its alt+F4 need a pointer and a keyboard
        # of its own: what they send (WM_DELETE_WINDOW) is sent as it does.
        self.session.request_close(window)

    def assert_placed(self, main, info):
        # labwc takes the place the program asks for, but tells no frame
        # (no _NET_FRAME_EXTENTS): the client areas are centred, on the work
        # area and over the table, and the title bar stands above.
        s = self.session
        self.assert_same_centre(s.geometry(main), s.work_area(), "the table on the work area")
        self.assert_same_centre(s.geometry(info), s.geometry(main), "the information window over the table")


class WlrootsNativeMixin(OnOneWlroots, NativeMixin):
    """Natively on the compositor: the sizes asked for fixed, the
    information window a child of the table, the table disabled while it
    is open, Close and Exit (NativeMixin)."""
    native = True
    # NativeMixin's set-up, on a wlroots session of OnOneWlroots's.
    setUp = NativeMixin.setUp

    def start_session(self):
        OnOneWlroots.setUp(self)

    def test_keyboard_back_after_a_click_on_the_table(self):
        self.skipTest(f"{self.compositor} on wlroots' headless backend has no pointer: "
                      f"no click reaches the table natively")


class SwayNativeTest(WlrootsNativeMixin, unittest.TestCase):
    compositor = "sway"

    def check_open(self):
        super().check_open()
        # Fixed-size windows float, the information window as well.
        floating = {n.get("name"): n["type"] for n, _ in self.session.sway_nodes() if n.get("app_id")}
        self.assertEqual(floating.get(MAIN_TITLE), "floating_con", f"sway's windows: {floating}")
        self.assertEqual(floating.get(FE_TITLE), "floating_con", f"sway's windows: {floating}")



class LabwcNativeTest(WlrootsNativeMixin, unittest.TestCase):
    compositor = "labwc"


if __name__ == "__main__":
    unittest.main()
