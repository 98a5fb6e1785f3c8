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
import tempfile
import unittest

from xsession import (MWM_DECOR_BORDER, MWM_DECOR_MENU, MWM_DECOR_TITLE, MWM_DECORATIONS, MWM_FUNC_CLOSE,
                      MWM_FUNC_MOVE, MWM_FUNCTIONS, OnOneManager, XSession, fvwm3_version, one_test_case_per_manager,
                      wait_for)
from program import CLOSE_CENTRE, INFO_SIZE, MAIN_SIZE, PROGRAM, RunningProgram
from shared_cases import MinimisedAndBackMixin, ProgramMixin

NORMAL, ICONIC = 1, 3
# How long a manager is given to carry out a request it has taken in.
GRANT_TIME = 0.5


class WindowStatesMixin(OnOneManager):
    def setUp(self):
        super().setUp()
        self.program = RunningProgram(self.session)
        self.process = self.program.process
        self.addCleanup(self.resume)
        self.main = self.program.wait_for_main()
        self.session.wait_until_framed(self.main)
        # Where a manager tells the frame only once the window is mapped (kwin),
        # the program then moves its window: clicks go where it went.
        self.session.settle(self.main)
        self.session.sync_with_manager()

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
            self.session.sync_with_manager()
            try:
                return wait_for(check, timeout=GRANT_TIME)
            except AssertionError:
                return False
        finally:
            self.resume()

    def skip_fvwm3s_lost_sticky_move(self):
        """fvwm3 (1.0 on Debian 12 as 1.1 on Debian 13) now and then loses the
        information window's move to all workspaces: it ends on the first,
        the table follows it there, and Close takes the user along."""
        if self.manager == "fvwm3":
            self.skipTest(f"fvwm3 {'.'.join(map(str, fvwm3_version()))}: now and then the information window, put on "
                          f"all workspaces, ends on the first while the table follows it (a fault not mended yet)")

    def go_to_workspace(self, workspace):
        """As a pager's click does; skipped where the manager does not go
        (fvwm3 1.1 takes no _NET_CURRENT_DESKTOP)."""
        s = self.session
        s.switch_to_workspace(workspace)
        s.sync_with_manager()
        try:
            wait_for(lambda: s.current_workspace() == workspace, timeout=GRANT_TIME * 4,
                     what=f"workspace {workspace + 1}")
        except AssertionError:
            self.skipTest(f"{self.manager} does not go to workspace {workspace + 1} when a pager asks")

    def skip_unless(self, granted, what):
        if not granted:
            self.skipTest(f"{self.manager} does not grant {what}")

    # The two windows ------------------------------------------------------------

    def press_close(self, info):
        wait_for(lambda: self.session.viewable(info), what="information window shown")
        # After a switch of workspace the manager may still be placing and
        # stacking the windows it shows there.
        self.session.sync_with_manager()
        self.program.click(info, CLOSE_CENTRE)
        self.program.wait_closed(info)

    def table_back(self):
        s = self.session
        workspace = s.workspace_of(self.main)
        return (s.viewable(self.main) and s.wm_state(self.main) == NORMAL
                and not s.net_wm_state(self.main) & {"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SHADED"}
                and workspace in (None, s.current_workspace(), s.ALL_WORKSPACES)
                and s.active_window() == self.main)

    def describe(self, window):
        s = self.session
        return (f"viewable {s.viewable(window)}, WM_STATE {s.wm_state(window)}, "
                f"{sorted(s.net_wm_state(window))}, workspace {s.workspace_of(window)} of {s.current_workspace()}, "
                f"active {s.active_window() == window}")

    def assert_close_brings_back_the_table(self, info, by_manager=False):
        if by_manager:
            self.session.request_close(info)
            self.program.wait_closed(info)
        else:
            self.press_close(info)
        try:
            wait_for(self.table_back, what="the table mapped, unshaded, on this workspace and active")
        except AssertionError as error:
            raise AssertionError(f"{error}: {self.describe(self.main)}") from None
        self.assertEqual(self.session.geometry(self.main)[2:], MAIN_SIZE)

    def assert_key_ends_the_program(self, key):
        """The table holds the keyboard, on Exit: key presses it."""
        self.session.key(key)
        self.assertEqual(self.program.exited(), 0, f"{key} did not end the program")

    # 1. Close shows the main window, whatever state it is in -------------------

    def test_close_brings_back_a_table_minimised_alone(self):
        info = self.program.open(26)
        s = self.session
        alone = self.granted(lambda: s.ask_minimised(self.main),
                             lambda: s.wm_state(self.main) == ICONIC and s.wm_state(info) == NORMAL)
        self.skip_unless(alone, "minimising the main window alone")
        self.assert_close_brings_back_the_table(info)

    def test_close_brings_back_a_rolled_up_table(self):
        info = self.program.open(26)
        s = self.session
        shaded = self.granted(lambda: s.ask_state(self.main, True, "_NET_WM_STATE_SHADED"),
                              lambda: "_NET_WM_STATE_SHADED" in s.net_wm_state(self.main))
        self.skip_unless(shaded, "shading the main window")
        self.assert_close_brings_back_the_table(info)
        self.assert_key_ends_the_program("space")

    def test_close_on_another_workspace_brings_the_table_there(self):
        s = self.session
        s.ensure_workspaces(2)
        info = self.program.open(26)
        self.skip_fvwm3s_lost_sticky_move()
        sticky = self.granted(lambda: s.ask_workspace(info, s.ALL_WORKSPACES),
                              lambda: s.workspace_of(info) == s.ALL_WORKSPACES)
        self.skip_unless(sticky, "putting the information window on all workspaces")
        self.go_to_workspace(1)
        self.assert_close_brings_back_the_table(info)
        self.assertEqual(s.current_workspace(), 1, "the user was taken off workspace 2")

    def test_close_leaves_a_table_on_all_workspaces_there(self):
        s = self.session
        s.ensure_workspaces(2)
        info = self.program.open(26)
        if self.manager == "fvwm3":
            self.skipTest(f"fvwm3 {'.'.join(map(str, fvwm3_version()))}: now and then the main window, put on all "
                          f"workspaces, is on the user's workspace alone after Close (a fault not told apart yet)")
        sticky = self.granted(lambda: s.ask_workspace(self.main, s.ALL_WORKSPACES),
                              lambda: s.workspace_of(self.main) == s.ALL_WORKSPACES)
        self.skip_unless(sticky, "putting the main window on all workspaces")
        self.go_to_workspace(1)
        self.assert_close_brings_back_the_table(info)
        s.settle(self.main)
        s.sync_with_manager()
        self.assertEqual(s.workspace_of(self.main), s.ALL_WORKSPACES, "the table was taken off the other workspaces")

    def test_minimising_the_table_takes_the_information_window_along(self):
        s = self.session
        info = self.program.open(26)
        minimised = self.granted(lambda: s.ask_minimised(self.main), lambda: s.wm_state(self.main) == ICONIC)
        self.skip_unless(minimised, "minimising the main window")
        if s.wm_state(info) == NORMAL:
            self.skipTest(f"{self.manager} minimises the main window alone")
        # The program has seen both minimised, and the manager has done what
        # it asked then.
        s.settle(info)
        s.sync_with_manager()
        # A compositing manager (muffin) may leave a minimised window mapped
        # and draw it not: the manager's word, WM_STATE, is what counts.
        self.assertFalse(s.viewable(info) and s.wm_state(info) != ICONIC,
                         f"the information window is on the screen: {self.describe(info)}")
        self.assertEqual(s.wm_state(self.main), ICONIC)

    def test_close_brings_back_a_table_that_came_back_with_the_information_window(self):
        """Both minimised, and the information window brought back as a
        taskbar asks: fvwm3 brings the table along, still marked hidden.
        Closed by the manager's close: openbox, back from the taskbar, keeps
        the first click from the information window."""
        s = self.session
        info = self.program.open(26)
        where = s.geometry(info)
        both = self.granted(lambda: s.ask_minimised(self.main),
                            lambda: s.wm_state(self.main) == ICONIC and s.wm_state(info) == ICONIC)
        self.skip_unless(both, "minimising the main window with the information window")
        s.run("xdotool", "windowactivate", str(info), check=False)
        # Where it was: openbox shows the way back from the taskbar first.
        try:
            wait_for(lambda: s.viewable(info) and s.wm_state(info) == NORMAL and s.geometry(info) == where,
                     what="the information window back")
        except AssertionError:
            self.skipTest(f"{self.manager} does not bring back the information window activated: "
                          f"{self.describe(info)}")
        self.assert_close_brings_back_the_table(info, by_manager=True)
        self.assert_key_ends_the_program("space")

    # 2. The two windows stay together -------------------------------------------

    def test_the_windows_move_between_workspaces_together(self):
        s = self.session
        if self.manager == "marco":
            self.skipTest("marco: now and then both windows end on workspace 1 after the table was moved to "
                          "workspace 3 (a fault not mended yet)")
        self.skip_fvwm3s_lost_sticky_move()
        s.ensure_workspaces(3)
        info = self.program.open(26)
        moves = [("the information window to workspace 2", info, 1),
                 ("the main window to workspace 3", self.main, 2),
                 ("the information window to all workspaces", info, s.ALL_WORKSPACES),
                 ("the main window back to workspace 1", self.main, 0)]
        for what, window, workspace in moves:
            with self.subTest(what):
                moved = self.granted(lambda: s.ask_workspace(window, workspace),
                                     lambda: s.workspace_of(window) == workspace)
                if not moved:
                    self.skipTest(f"{self.manager} does not move {what}")
                try:
                    wait_for(lambda: s.workspace_of(self.main) == s.workspace_of(info) == workspace,
                             what=f"both windows on {workspace:#x}")
                except AssertionError as error:
                    raise AssertionError(f"{error}: main on {s.workspace_of(self.main):#x}, "
                                         f"information window on {s.workspace_of(info):#x}") from None
        # Close, pressed where the windows are: where a manager granted no
        # move to all workspaces, that is not where the user is.
        where = s.workspace_of(info)
        if where != s.ALL_WORKSPACES:
            self.go_to_workspace(where)
        self.assert_close_brings_back_the_table(info)

    # 3. Fixed sizes stay fixed --------------------------------------------------

    def assert_keeps_its_size(self, window, size, what):
        s = self.session
        if self.manager == "i3":
            self.skipTest("i3 takes in no new window while another is full screen: what it granted cannot be "
                          "waited for")
        before = s.geometry(window)
        fullscreen = "_NET_WM_STATE_FULLSCREEN"
        asks = [lambda: s.ask_state(window, True, fullscreen)] * 2  # openbox grants the second
        for ask in asks:
            if self.granted(ask, lambda: fullscreen in s.net_wm_state(window)):
                break
        else:
            self.skipTest(f"{self.manager} does not grant full screen to {what}")
        try:
            wait_for(lambda: fullscreen not in s.net_wm_state(window) and s.geometry(window) == before,
                     what=f"{what} out of full screen, at {before}")
        except AssertionError as error:
            raise AssertionError(f"{error}: at {s.geometry(window)}, {sorted(s.net_wm_state(window))}") from None
        self.assertEqual(s.geometry(window)[2:], size)
        # Where the user moves it next, once the program has seen it back,
        # is where it stays.
        s.settle(window)
        s.sync_with_manager()
        x, y, _, _ = s.frame(window)
        s.run("xdotool", "windowmove", str(window), str(x + 40), str(y + 30))
        s.sync_with_manager()
        try:
            moved = wait_for(lambda: (lambda now: now if now != before else None)(s.geometry(window)),
                             timeout=GRANT_TIME * 4, what="the user's move")
        except AssertionError:
            self.skipTest(f"{self.manager} does not carry out a move of {what} asked for after full screen")
        s.settle(window)
        s.sync_with_manager()
        self.assertEqual(s.geometry(window), moved, "a move after full screen was put back")

    def test_main_window_keeps_its_size(self):
        self.assert_keeps_its_size(self.main, MAIN_SIZE, "the main window")

    def test_main_window_keeps_its_size_against_full_screen_asked_again(self):
        """Asked with the program running, as a pager or the manager's key
        binding asks, again and again: fluxbox left the window in the corner
        the first time, and full screen the second."""
        s = self.session
        if self.manager == "i3":
            self.skipTest("i3 takes in no new window while another is full screen: what it granted cannot be "
                          "waited for")
        if self.manager == "fluxbox":
            self.skipTest("fluxbox, asked for full screen with the program running, moves the window to the "
                          "screen's corner a moment before it makes it full screen; now and then the window comes "
                          "back in that corner (a fault not mended yet)")
        fullscreen = "_NET_WM_STATE_FULLSCREEN"
        before = s.geometry(self.main)
        sizes = s.sizes_of(self.main)
        for attempt in range(3):
            s.ask_state(self.main, True, fullscreen)
            s.sync_with_manager()
            s.settle(self.main)
            try:
                wait_for(lambda: fullscreen not in s.net_wm_state(self.main) and s.geometry(self.main) == before,
                         what=f"the main window out of full screen, at {before}, after ask {attempt + 1}")
            except AssertionError as error:
                raise AssertionError(f"{error}: at {s.geometry(self.main)}, "
                                     f"{sorted(s.net_wm_state(self.main))}") from None
        if not sizes() - {MAIN_SIZE}:
            self.skipTest(f"{self.manager} does not grant full screen to the main window")

    def test_information_window_keeps_its_size(self):
        info = self.program.open(26)
        self.assert_keeps_its_size(info, INFO_SIZE, "the information window")
        self.assert_close_brings_back_the_table(info)

    def test_information_window_keeps_its_size_against_a_pager(self):
        s = self.session
        info = self.program.open(26)
        before = s.geometry(info)
        resized = self.granted(lambda: s.ask_size(info, 800, 700),
                               lambda: s.geometry(info)[2:] != INFO_SIZE)
        self.skip_unless(resized, "a pager's resize of the information window")
        try:
            wait_for(lambda: s.geometry(info) == before, what=f"the information window back at {before}")
        except AssertionError as error:
            raise AssertionError(f"{error}: at {s.geometry(info)}") from None
        self.assert_close_brings_back_the_table(info)

    # 4. The information window asks for no title-bar buttons ---------------------

    def test_information_window_asks_for_a_title_alone(self):
        info = self.program.open(26)
        self.assertEqual(self.session.motif_hints(info)[:3],
                         [MWM_FUNCTIONS | MWM_DECORATIONS, MWM_FUNC_MOVE, MWM_DECOR_BORDER | MWM_DECOR_TITLE])
        has_icon = self.session.property(info, "_NET_WM_ICON") is not None
        self.assertFalse(has_icon, "the information window has an icon")
        flags, functions, decorations = self.session.motif_hints(self.main)[:3]
        self.assertTrue(flags & MWM_DECORATIONS and decorations & MWM_DECOR_MENU, "the main window's menu")
        self.assertTrue(flags & MWM_FUNCTIONS and functions & MWM_FUNC_CLOSE, "the main window's close box")
        self.assert_close_brings_back_the_table(info)


class FramesTest(unittest.TestCase):
    """How the program learns the frames, under openbox: asked once, on
    the toolkit's display, and watched no longer than until mapped."""

    def setUp(self):
        self.session = XSession().__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)

    def test_a_later_frame_change_moves_no_window(self):
        s = self.session
        program = RunningProgram(s)
        main = program.wait_for_main()
        info = program.open(26)
        for window, where in ((info, (700, 40)), (main, (40, 40))):
            with self.subTest(window=hex(window)):
                s.run("xdotool", "windowmove", "--sync", str(window), *map(str, where))
                s.settle(window)
                moved = s.geometry(window)
                # As a theme change or a new manager would tell it.
                s.set_cardinals(window, "_NET_FRAME_EXTENTS", [6, 6, 31, 6])
                s.settle(window)
                s.sync_with_manager()
                self.assertEqual(s.geometry(window), moved, "moved by a later frame change")

    def test_clicks_open_no_connection_and_only_to_the_toolkits_display(self):
        s = self.session
        with tempfile.TemporaryDirectory(prefix="kelvarion-trace-") as folder:
            log = os.path.join(folder, "strace.log")
            env = dict(s.env)
            display = env["DISPLAY"]
            # Not the display the program is told: it must follow -display.
            env["DISPLAY"] = ":" + str(int(display[1:]) + 1000)
            # LeakSanitizer cannot run under ptrace.
            if "ASAN_OPTIONS" in env:
                env["ASAN_OPTIONS"] += ":detect_leaks=0"
            program = RunningProgram(s, command=["strace", "-f", "-qq", "-o", log, "-e", "trace=connect",
                                                 PROGRAM, "-display", display], env=env, by_class=True)
            program.wait_for_main(timeout=30)
            program.close(program.open(26))
            after_first = self.x_connections(log)
            for _ in range(3):
                program.close(program.open(26))
            self.assertEqual(self.x_connections(log), after_first, "later clicks connected again")
            wanted = "X" + display[1:]
            self.assertEqual({path for path in after_first if path != wanted}, set(),
                             "connections to another display")
            self.assertEqual(program.exit(), 0)

    @staticmethod
    def x_connections(log):
        """The X sockets connected to so far, by socket name (X1, X1000...)."""
        with open(log) as trace:
            return [match[1] for match in re.finditer(r'connect\(.*sun_path=@?"/tmp/\.X11-unix/(X\d+)"', trace.read())]


class KwinMinimisedAndBackTest(MinimisedAndBackMixin, ProgramMixin, OnOneManager, unittest.TestCase):
    """Under kwin on X11 as through XWayland: the information window
    minimised takes the table along, and a taskbar's activation of either
    brings both back, the information window over the table and with the
    keyboard. kwin minimises the table a moment after the information
    window; the program, seeing the information window minimised alone,
    must not bring it back before then."""
    manager = "kwin"


one_test_case_per_manager(WindowStatesMixin, "WindowStatesTest", globals())


if __name__ == "__main__":
    unittest.main()
