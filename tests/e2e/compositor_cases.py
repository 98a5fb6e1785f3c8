# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Test cases that more than one compositor's module runs (GNOME's and
Plasma's, wlroots'), each under the compositor its test case names: the
program through XWayland, held to what the X11 managers are, and natively,
driven through AT-SPI. Here, so that no test module imports another's."""

import re
import signal
import tempfile
import types

from atspi_driving import AtspiDrivingMixin
from compositors import OnOneCompositor
from xsession import (MWM_DECOR_BORDER, MWM_DECOR_MENU, MWM_DECOR_TITLE, MWM_DECORATIONS, MWM_FUNC_CLOSE,
                      MWM_FUNC_MOVE, MWM_FUNCTIONS, process_exited, screenshot, wait_for)
from program import BACKGROUND, CELLS, INFO_SIZE, MAIN_SIZE, MAIN_TITLE
from shared_cases import ProgramMixin, VisitMixin
from wayland import PROXY_RELEASED_TWICE, client_toplevels, qt_wayland_version

FE_TITLE = CELLS[26][1]
# In the program's protocol log (libwayland 1.21 writes "wl_surface@15",
# 1.23 "wl_surface#15" and the queue before each event): a keyboard's entry
# into a surface, and a release of the left button.
ENTERED = r"[\]}] wl_keyboard[@#]\d+\.enter\(\d+, (wl_surface[@#]\d+)"
RELEASED = r"[\]}] wl_pointer[@#]\d+\.button\(\d+, \d+, 272, 0\)"
# The program telling the compositor that a window is modal (Qt 6.8 on).
MODAL = r"-> xdg_dialog_v1[@#]\d+\.set_modal\(\)"


class XWaylandMixin(OnOneCompositor, ProgramMixin, VisitMixin):
    """Under the compositor through XWayland: the visit the X11 managers get
    (both windows centred, the keyboard kept, Close, Exit), and the rest
    of what they are held to."""

    def test_takes_xwayland_with_the_hints_of_the_x11_path(self):
        s = self.session
        self.start()
        self.assertEqual(s.geometry(self.main)[2:], MAIN_SIZE)
        flags, functions, decorations = s.motif_hints(self.main)[:3]
        self.assertTrue(flags & MWM_DECORATIONS and decorations & MWM_DECOR_MENU, "the main window's menu")
        self.assertTrue(flags & MWM_FUNCTIONS and functions & MWM_FUNC_CLOSE, "the main window's close box")
        info = self.program.open(26)
        self.assertEqual(s.geometry(info)[2:], INFO_SIZE)
        self.assertEqual(s.motif_hints(info)[:3],
                         [MWM_FUNCTIONS | MWM_DECORATIONS, MWM_FUNC_MOVE, MWM_DECOR_BORDER | MWM_DECOR_TITLE])
        self.assertEqual(s.property(info, "WM_TRANSIENT_FOR"), [self.main])
        self.close_and_exit(info)

    def test_sizes_stay_fixed_against_maximise_and_full_screen(self):
        s = self.session
        self.start()
        info = self.program.open(26)
        for window, size in ((self.main, MAIN_SIZE), (info, INFO_SIZE)):
            before = s.geometry(window)
            for state in ("_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                          "_NET_WM_STATE_FULLSCREEN"):
                # What the compositor grants, the program undoes.
                s.ask_state(window, True, state)
                s.sync_with_manager()
                s.settle(window)
                try:
                    wait_for(lambda: state not in s.net_wm_state(window) and s.geometry(window) == before,
                             what=f"{s.title(window)} out of {state}, at {before}")
                except AssertionError as error:
                    raise AssertionError(f"{error}: at {s.geometry(window)}, {sorted(s.net_wm_state(window))}")
            self.assertEqual(before[2:], size)
        self.close_and_exit(info)


class NativeMixin(OnOneCompositor, AtspiDrivingMixin):
    """Natively on the compositor (QT_QPA_PLATFORM=wayland), driven through
    AT-SPI as under weston: the sizes asked for fixed, the information
    window a child of the table, the table disabled while it is open, Close
    and Exit. The compositor places the windows."""
    native = True

    def setUp(self):
        import pyatspi
        self.atspi = pyatspi
        self.start_session()
        self.env = dict(self.session.env)
        self.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.env["WAYLAND_DEBUG"] = "client"
        # The Wayland client library's and Qt's unloaded plugin's allocations
        # at exit are not the program's (as in the weston test).
        if "ASAN_OPTIONS" in self.env:
            self.env["ASAN_OPTIONS"] += ":detect_leaks=0"
        self.stderr = tempfile.TemporaryFile(mode="w+", errors="replace")
        self.addCleanup(self.stderr.close)

    def start_session(self):
        """The compositor's session, as the test case's kind of compositor starts it."""
        OnOneCompositor.setUp(self)

    def check_open(self):
        info = self.windows()[FE_TITLE]
        wait_for(lambda: info.getState().contains(self.atspi.STATE_ACTIVE), what="information window active")

    def check_exit(self, status):
        # Qt 6.4's Wayland client now and then releases a proxy twice as the
        # program ends, on a busy machine, and libwayland aborts the program
        # (which makes no Wayland call of its own): a toolkit fault, told by
        # its words.
        if status == -signal.SIGABRT and PROXY_RELEASED_TWICE in self.said() and qt_wayland_version() == (6, 4):
            self.skipTest(f"Qt 6.4's Wayland client aborted the program under {self.compositor}: "
                          f"\"{PROXY_RELEASED_TWICE}\" (a toolkit fault, not mended here)")
        self.assertEqual(status, 0, f"the program said:\n{self.said()[-4000:]}")

    def said(self):
        """What the program wrote besides its protocol log."""
        self.stderr.seek(0)
        return "\n".join(line for line in self.stderr.read().splitlines() if not line.startswith("["))

    def test_fixed_sizes_owner_disabled_close_and_exit(self):
        self.start()
        try:
            self.visit()
        except AssertionError as error:
            raise AssertionError(f"{error}; the program said:\n{self.said()[-4000:]}") from None
        self.stderr.seek(0)
        toplevels = client_toplevels(self.stderr.read())
        by_title = {t.get("title"): (n, t) for n, t in toplevels.items()}
        self.assertIn(MAIN_TITLE, by_title, "no xdg_toplevel: the program did not take native Wayland")
        self.assertIn(FE_TITLE, by_title)
        main_id, main = by_title[MAIN_TITLE]
        _, info = by_title[FE_TITLE]
        self.assertEqual(info.get("parent"), main_id, "the information window's parent")
        # Fixed, at the size asked for plus the frame that Qt draws itself
        # (Qt 6.8 counts it in), the same frame on both windows.
        frames = []
        for title, toplevel, size in ((MAIN_TITLE, main, MAIN_SIZE), (FE_TITLE, info, INFO_SIZE)):
            self.assertIn("min", toplevel, title)
            self.assertEqual(toplevel["min"], toplevel.get("max"), f"{title}: not a fixed size")
            frames.append((toplevel["min"][0] - size[0], toplevel["min"][1] - size[1]))
        self.assertEqual(frames[0], frames[1], "the windows' sizes less the sizes asked for")
        self.assertTrue(0 <= frames[0][0] <= 40 and 0 <= frames[0][1] <= 80, f"a frame of {frames[0]}")

    def table_point(self):
        """A point of the table's picture that the information window does
        not cover, found on the compositor's output (the outer Xvfb's
        screen): the compositor places the windows and tells no client
        where. The lowest row of the picture's background, midway."""
        host = types.SimpleNamespace(env=self.session.host_env)
        root = int(re.search(r"Window id: (0x[0-9a-f]+)", self.session.run_on_host("xwininfo", "-root"))[1], 16)

        def found():
            width, height, rows = screenshot(host, root)
            ys = [y for y in range(height) if BACKGROUND in rows[y]]
            if not ys:
                return None
            xs = [x for x in range(width) if rows[ys[-1]][x] == BACKGROUND]
            return (xs[0] + xs[-1]) // 2, ys[-1]
        return wait_for(found, timeout=30, interval=0.2, what="the table on the compositor's output")

    def log_since(self, mark):
        self.stderr.seek(mark)
        return self.stderr.read()

    def test_keyboard_back_after_a_click_on_the_table(self):
        self.start()
        main = self.window(MAIN_TITLE)
        self.press(main, FE_TITLE)
        info = self.window(FE_TITLE)
        active = self.atspi.STATE_ACTIVE
        wait_for(lambda: info.getState().contains(active), what="information window active")
        self.stderr.seek(0, 2)
        mark = self.stderr.tell()
        # The information window's surface is the one that last took the keyboard.
        info_surface = re.findall(ENTERED, self.log_since(0))[-1]
        x, y = self.table_point()
        self.session.run_on_host("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")
        # The table's surface has the click once its release reaches the program.
        try:
            wait_for(lambda: re.search(RELEASED, self.log_since(mark)),
                     timeout=30, what=f"the click at {x}, {y} on the table")
        except AssertionError:
            # Told that the information window is modal (Qt 6.8 does, through
            # xdg-dialog), mutter 48 keeps clicks from its owner altogether.
            if not re.search(MODAL, self.log_since(0)):
                raise
            self.assertTrue(info.getState().contains(active), "the information window is not active")
            self.assertFalse(main.getState().contains(active), "the table is active")
            self.skipTest(f"{self.compositor} keeps the click from the table, owner of a modal window: "
                          f"the keyboard stayed with the information window, no activation was asked for")
        entered = re.findall(ENTERED, self.log_since(mark))
        if entered:
            # The compositor gave the table the keyboard: the program asks it
            # back for the information window (xdg-activation)...
            activation = r"-> xdg_activation_v1[@#]\d+\.activate\(\"[^\"]*\", " + info_surface + r"\)"
            try:
                wait_for(lambda: re.search(activation, self.log_since(mark)), timeout=30,
                         what="an activation request for the information window")
            except AssertionError:
                raise AssertionError(f"the table has the keyboard and the program asked for no activation; "
                                     f"it said:\n{self.said()[-3000:]}") from None
            # ...which the compositor may refuse.
            try:
                wait_for(lambda: re.search(activation + r".*\n(?:.*\n)*.*[\]}] wl_keyboard[@#]\d+\.enter\(\d+, "
                                           + info_surface + r",", self.log_since(mark))
                         and info.getState().contains(active),
                         timeout=15, what="the information window active again")
            except AssertionError:
                self.skipTest(f"{self.compositor} does not grant the information window's activation request "
                              f"(keyboard on {entered[-1]})")
        self.assertTrue(info.getState().contains(active), "the information window is not active")
        self.assertFalse(main.getState().contains(active), "the table is active")
        self.press(info, "Close")
        wait_for(lambda: FE_TITLE not in self.windows(), what="information window closed")
        wait_for(lambda: self.enabled(self.button(main, "Exit")), what="table enabled again")
        self.press(main, "Exit")
        self.check_exit(process_exited(self.process))
