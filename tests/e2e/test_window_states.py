# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a user can do to the two windows through each installed window
manager's title bar, menu, taskbar or pager, and what the program makes of
it: Close brings the table back, the two windows share a workspace, fixed
sizes stay fixed, and the information window asks for a title alone.

Each state is asked for while the program is stopped, so that what the
manager granted is seen before the program answers; a state the manager
does not grant is skipped, and the skip names the manager."""

import os
import re
import signal
import subprocess
import tempfile
import unittest

from desktop import Desktop, OnOneManager, one_test_case_per_manager, process_exited, wait_for
from program import CELLS, CLOSE_CENTRE, EXIT_CENTRE, MAIN_TITLE, PROGRAM

NORMAL, ICONIC = 1, 3
# How long a manager is given to carry out a request it has taken in.
GRANT_TIME = 0.5
# The sizes and hints the program asks for, typed in from its description.
MAIN_SIZE, INFO_SIZE = (596, 531), (312, 169)
MWM_FUNCTIONS, MWM_DECORATIONS = 0x1, 0x2
MWM_FUNC_MOVE, MWM_FUNC_CLOSE = 0x4, 0x20
MWM_DECOR_BORDER, MWM_DECOR_TITLE, MWM_DECOR_MENU = 0x2, 0x8, 0x10


class WindowStatesMixin(OnOneManager):
    def setUp(self):
        super().setUp()
        self.process = self.desktop.start(PROGRAM)
        self.addCleanup(self.resume)
        self.main = self.desktop.window_titled(self.process.pid, MAIN_TITLE)
        wait_for(lambda: self.desktop.active_window() == self.main, what="main window active")
        wait_for(lambda: self.desktop.frame_extents(self.main) != (0, 0, 0, 0), what="main window framed")
        # Where a manager tells the frame only once the window is mapped (kwin),
        # the program then moves its window: clicks go where it went.
        self.desktop.settle(self.main)
        self.desktop.sync_with_manager()

    # The program, stopped while the manager is asked ------------------------

    def stop(self):
        os.kill(self.process.pid, signal.SIGSTOP)

    def resume(self):
        if self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGCONT)

    def granted(self, ask, check):
        """Asks with the program stopped and returns whether the manager
        granted it; the program runs again either way. A compositing manager
        (mutter) may carry a request out on its next frame, after it has taken
        in the probe: what is not done within a moment is refused."""
        self.stop()
        try:
            ask()
            self.desktop.sync_with_manager()
            try:
                return wait_for(check, timeout=GRANT_TIME)
            except AssertionError:
                return False
        finally:
            self.resume()

    def skip_unless(self, granted, what):
        if not granted:
            self.skipTest(f"{self.manager} does not grant {what}")

    # The two windows ------------------------------------------------------------

    def open_iron(self):
        x, y, _, _ = self.desktop.geometry(self.main)
        (cx, cy), title, _, _ = CELLS[26]
        self.desktop.click(x + cx, y + cy)
        info = self.desktop.window_titled(self.process.pid, title)
        wait_for(lambda: self.desktop.active_window() == info, what="information window active")
        self.desktop.settle(info)
        return info

    def press_close(self, info):
        wait_for(lambda: self.desktop.viewable(info), what="information window shown")
        # After a switch of workspace the manager may still be placing and
        # stacking the windows it shows there.
        self.desktop.sync_with_manager()
        ix, iy, _, _ = self.desktop.geometry(info)
        self.desktop.click(ix + CLOSE_CENTRE[0], iy + CLOSE_CENTRE[1])
        wait_for(lambda: info not in self.desktop.windows_of(self.process.pid), what="information window closed")

    def table_back(self):
        d = self.desktop
        desktop = d.desktop_of(self.main)
        return (d.viewable(self.main) and d.wm_state(self.main) == NORMAL
                and not d.net_wm_state(self.main) & {"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SHADED"}
                and desktop in (None, d.current_desktop(), d.ALL_DESKTOPS)
                and d.active_window() == self.main)

    def describe(self, window):
        d = self.desktop
        return (f"viewable {d.viewable(window)}, WM_STATE {d.wm_state(window)}, "
                f"{sorted(d.net_wm_state(window))}, workspace {d.desktop_of(window)} of {d.current_desktop()}, "
                f"active {d.active_window() == window}")

    def assert_close_brings_back_the_table(self, info):
        self.press_close(info)
        try:
            wait_for(self.table_back, what="the table mapped, unshaded, on this workspace and active")
        except AssertionError as error:
            raise AssertionError(f"{error}: {self.describe(self.main)}") from None
        self.assertEqual(self.desktop.geometry(self.main)[2:], MAIN_SIZE)

    def assert_key_ends_the_program(self, key):
        """The table holds the keyboard, on Exit: key presses it."""
        self.desktop.key(key)
        self.assertEqual(process_exited(self.process), 0, f"{key} did not end the program")

    # 1. Close shows the main window, whatever state it is in -------------------

    def test_close_brings_back_a_table_minimised_alone(self):
        info = self.open_iron()
        d = self.desktop
        alone = self.granted(lambda: d.ask_minimised(self.main),
                             lambda: d.wm_state(self.main) == ICONIC and d.wm_state(info) == NORMAL)
        self.skip_unless(alone, "minimising the main window alone")
        self.assert_close_brings_back_the_table(info)

    def test_close_brings_back_a_rolled_up_table(self):
        info = self.open_iron()
        d = self.desktop
        shaded = self.granted(lambda: d.ask_state(self.main, True, "_NET_WM_STATE_SHADED"),
                              lambda: "_NET_WM_STATE_SHADED" in d.net_wm_state(self.main))
        self.skip_unless(shaded, "shading the main window")
        self.assert_close_brings_back_the_table(info)
        self.assert_key_ends_the_program("space")

    def test_close_on_another_workspace_brings_the_table_there(self):
        d = self.desktop
        d.ensure_desktops(2)
        info = self.open_iron()
        sticky = self.granted(lambda: d.ask_desktop(info, d.ALL_DESKTOPS),
                              lambda: d.desktop_of(info) == d.ALL_DESKTOPS)
        self.skip_unless(sticky, "putting the information window on all workspaces")
        d.switch_to_desktop(1)
        wait_for(lambda: d.current_desktop() == 1, what="workspace 2")
        self.assert_close_brings_back_the_table(info)
        self.assertEqual(d.current_desktop(), 1, "the user was taken off workspace 2")

    def test_close_leaves_a_table_on_all_workspaces_there(self):
        d = self.desktop
        d.ensure_desktops(2)
        info = self.open_iron()
        sticky = self.granted(lambda: d.ask_desktop(self.main, d.ALL_DESKTOPS),
                              lambda: d.desktop_of(self.main) == d.ALL_DESKTOPS)
        self.skip_unless(sticky, "putting the main window on all workspaces")
        d.switch_to_desktop(1)
        wait_for(lambda: d.current_desktop() == 1, what="workspace 2")
        self.assert_close_brings_back_the_table(info)
        d.settle(self.main)
        d.sync_with_manager()
        self.assertEqual(d.desktop_of(self.main), d.ALL_DESKTOPS, "the table was taken off the other workspaces")

    def test_minimising_the_table_takes_the_information_window_along(self):
        d = self.desktop
        info = self.open_iron()
        minimised = self.granted(lambda: d.ask_minimised(self.main), lambda: d.wm_state(self.main) == ICONIC)
        self.skip_unless(minimised, "minimising the main window")
        if d.wm_state(info) == NORMAL:
            self.skipTest(f"{self.manager} minimises the main window alone")
        # The program has seen both minimised, and the manager has done what
        # it asked then.
        d.settle(info)
        d.sync_with_manager()
        self.assertFalse(d.viewable(info), f"the information window is on the screen: {self.describe(info)}")
        self.assertEqual(d.wm_state(self.main), ICONIC)

    # 2. The two windows stay together -------------------------------------------

    def test_the_windows_move_between_workspaces_together(self):
        d = self.desktop
        d.ensure_desktops(3)
        info = self.open_iron()
        moves = [("the information window to workspace 2", info, 1),
                 ("the main window to workspace 3", self.main, 2),
                 ("the information window to all workspaces", info, d.ALL_DESKTOPS),
                 ("the main window back to workspace 1", self.main, 0)]
        for what, window, desktop in moves:
            with self.subTest(what):
                moved = self.granted(lambda: d.ask_desktop(window, desktop),
                                     lambda: d.desktop_of(window) == desktop)
                if not moved:
                    self.skipTest(f"{self.manager} does not move {what}")
                try:
                    wait_for(lambda: d.desktop_of(self.main) == d.desktop_of(info) == desktop,
                             what=f"both windows on {desktop:#x}")
                except AssertionError as error:
                    raise AssertionError(f"{error}: main on {d.desktop_of(self.main):#x}, "
                                         f"information window on {d.desktop_of(info):#x}") from None
        # Close, pressed where the windows are: where a manager granted no
        # move to all workspaces, that is not where the user is.
        where = d.desktop_of(info)
        if where != d.ALL_DESKTOPS:
            d.switch_to_desktop(where)
            wait_for(lambda: d.current_desktop() == where, what=f"workspace {where + 1}")
        self.assert_close_brings_back_the_table(info)

    # 3. Fixed sizes stay fixed --------------------------------------------------

    def assert_keeps_its_size(self, window, size, what):
        d = self.desktop
        before = d.geometry(window)
        fullscreen = "_NET_WM_STATE_FULLSCREEN"
        asks = [lambda: d.ask_state(window, True, fullscreen)] * 2  # openbox grants the second
        for ask in asks:
            if self.granted(ask, lambda: fullscreen in d.net_wm_state(window)):
                break
        else:
            self.skipTest(f"{self.manager} does not grant full screen to {what}")
        try:
            wait_for(lambda: fullscreen not in d.net_wm_state(window) and d.geometry(window) == before,
                     what=f"{what} out of full screen, at {before}")
        except AssertionError as error:
            raise AssertionError(f"{error}: at {d.geometry(window)}, {sorted(d.net_wm_state(window))}") from None
        self.assertEqual(d.geometry(window)[2:], size)
        # Where the user moves it next, once the program has seen it back,
        # is where it stays.
        d.settle(window)
        d.sync_with_manager()
        x, y, _, _ = d.frame(window)
        d.run("xdotool", "windowmove", str(window), str(x + 40), str(y + 30))
        moved = wait_for(lambda: (lambda now: now if now != before else None)(d.geometry(window)),
                         what="the user's move")
        d.settle(window)
        d.sync_with_manager()
        self.assertEqual(d.geometry(window), moved, "a move after full screen was put back")

    def test_main_window_keeps_its_size(self):
        self.assert_keeps_its_size(self.main, MAIN_SIZE, "the main window")

    def test_information_window_keeps_its_size(self):
        info = self.open_iron()
        self.assert_keeps_its_size(info, INFO_SIZE, "the information window")
        self.assert_close_brings_back_the_table(info)

    def test_information_window_keeps_its_size_against_a_pager(self):
        d = self.desktop
        info = self.open_iron()
        before = d.geometry(info)
        resized = self.granted(lambda: d.ask_size(info, 800, 700),
                               lambda: d.geometry(info)[2:] != INFO_SIZE)
        self.skip_unless(resized, "a pager's resize of the information window")
        try:
            wait_for(lambda: d.geometry(info) == before, what=f"the information window back at {before}")
        except AssertionError as error:
            raise AssertionError(f"{error}: at {d.geometry(info)}") from None
        self.assert_close_brings_back_the_table(info)

    # 4. The information window asks for no title-bar buttons ---------------------

    def test_information_window_asks_for_a_title_alone(self):
        info = self.open_iron()
        self.assertEqual(self.desktop.motif_hints(info)[:3],
                         [MWM_FUNCTIONS | MWM_DECORATIONS, MWM_FUNC_MOVE, MWM_DECOR_BORDER | MWM_DECOR_TITLE])
        flags, functions, decorations = self.desktop.motif_hints(self.main)[:3]
        self.assertTrue(flags & MWM_DECORATIONS and decorations & MWM_DECOR_MENU, "the main window's menu")
        self.assertTrue(flags & MWM_FUNCTIONS and functions & MWM_FUNC_CLOSE, "the main window's close box")
        self.assert_close_brings_back_the_table(info)


class FramesTest(unittest.TestCase):
    """How the program learns the frames, under openbox: asked once, on
    the toolkit's display, and watched no longer than until mapped."""

    def setUp(self):
        self.desktop = Desktop().__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)

    def windows(self):
        out = self.desktop.run("xdotool", "search", "--onlyvisible", "--class", "kelvarion", check=False)
        return [int(w) for w in out.split()]

    def window_titled(self, title):
        return wait_for(lambda: next((w for w in self.windows() if self.desktop.title(w) == title), None),
                        timeout=30, what=title)

    def open_and_close_iron(self, main):
        d = self.desktop
        x, y, _, _ = d.geometry(main)
        (cx, cy), title, _, _ = CELLS[26]
        d.click(x + cx, y + cy)
        info = self.window_titled(title)
        wait_for(lambda: d.active_window() == info, what="information window active")
        ix, iy, _, _ = d.geometry(info)
        d.click(ix + CLOSE_CENTRE[0], iy + CLOSE_CENTRE[1])
        wait_for(lambda: info not in self.windows(), what="information window closed")
        wait_for(lambda: d.active_window() == main, what="main window active")
        d.settle(main)

    def test_a_later_frame_change_moves_no_window(self):
        d = self.desktop
        process = d.start(PROGRAM)
        main = d.window_titled(process.pid, MAIN_TITLE)
        wait_for(lambda: d.active_window() == main, what="main window active")
        x, y, _, _ = d.geometry(main)
        (cx, cy), title, _, _ = CELLS[26]
        d.click(x + cx, y + cy)
        info = d.window_titled(process.pid, title)
        wait_for(lambda: d.active_window() == info, what="information window active")
        for window, where in ((info, (700, 40)), (main, (40, 40))):
            with self.subTest(window=hex(window)):
                d.run("xdotool", "windowmove", "--sync", str(window), *map(str, where))
                d.settle(window)
                moved = d.geometry(window)
                # As a theme change or a new manager would tell it.
                d.set_cardinals(window, "_NET_FRAME_EXTENTS", [6, 6, 31, 6])
                d.settle(window)
                d.sync_with_manager()
                self.assertEqual(d.geometry(window), moved, "moved by a later frame change")

    def test_clicks_open_no_connection_and_only_to_the_toolkits_display(self):
        d = self.desktop
        with tempfile.TemporaryDirectory(prefix="kelvarion-trace-") as folder:
            log = os.path.join(folder, "strace.log")
            env = dict(d.env)
            display = env["DISPLAY"]
            # Not the display the program is told: it must follow -display.
            env["DISPLAY"] = ":" + str(int(display[1:]) + 1000)
            # LeakSanitizer cannot run under ptrace.
            if "ASAN_OPTIONS" in env:
                env["ASAN_OPTIONS"] += ":detect_leaks=0"
            process = subprocess.Popen(["strace", "-f", "-qq", "-o", log, "-e", "trace=connect",
                                        PROGRAM, "-display", display],
                                       env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.addCleanup(lambda: process.poll() is None and process.kill())
            main = self.window_titled(MAIN_TITLE)
            wait_for(lambda: d.active_window() == main, what="main window active")
            self.open_and_close_iron(main)
            after_first = self.x_connections(log)
            for _ in range(3):
                self.open_and_close_iron(main)
            self.assertEqual(self.x_connections(log), after_first, "later clicks connected again")
            wanted = "X" + display[1:]
            self.assertEqual({path for path in after_first if path != wanted}, set(),
                             "connections to another display")
            x, y, _, _ = d.geometry(main)
            d.click(x + EXIT_CENTRE[0], y + EXIT_CENTRE[1])
            self.assertEqual(process_exited(process), 0)

    @staticmethod
    def x_connections(log):
        """The X sockets connected to so far, by socket name (X1, X1000...)."""
        with open(log) as trace:
            return [match[1] for match in re.finditer(r'connect\(.*sun_path=@?"/tmp/\.X11-unix/(X\d+)"', trace.read())]


one_test_case_per_manager(WindowStatesMixin, "WindowStatesTest", globals())


if __name__ == "__main__":
    unittest.main()
