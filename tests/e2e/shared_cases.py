# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Test cases that more than one end-to-end module runs, each on the
session its test case sets up (an X11 manager's, a compositor's through
XWayland): the short visit, the program started and ended, and the
information window minimised with the table and brought back."""

from Xlib import X, display as xdisplay

from xsession import OnOneManager, wait_for
from program import RunningProgram

NORMAL, ICONIC = 1, 3


class VisitMixin(OnOneManager):
    def centre(self, rect):
        x, y, w, h = rect
        return (x + w / 2, y + h / 2)

    def centres_within_a_pixel(self, a, b):
        (ax, ay), (bx, by) = self.centre(a), self.centre(b)
        return max(abs(ax - bx), abs(ay - by)) <= 1

    def assert_same_centre(self, a, b, what):
        (ax, ay), (bx, by) = self.centre(a), self.centre(b)
        self.assertLessEqual(max(abs(ax - bx), abs(ay - by)), 1, f"{what}: {a} against {b}")

    def skip_unless_frames_told(self):
        if not self.session.tells_frames():
            self.skipTest(f"{self.session.manager} tells no frame (_NET_FRAME_EXTENTS): "
                          f"the program centres the client areas alone")

    def test_visit(self):
        session = self.session
        program = RunningProgram(session)
        main = program.wait_for_main()
        # Where the manager tells the frame only once it has mapped the
        # window, the program places it again then: wait for that.
        session.wait_until_framed(main, "frame extents")
        with self.subTest("the main window's frame centred on the work area"):
            self.skip_unless_frames_told()
            try:
                wait_for(lambda: self.centres_within_a_pixel(session.frame(main), session.work_area()),
                         timeout=5, what="main window's frame centred")
            except AssertionError:
                pass
            self.assert_same_centre(session.frame(main), session.work_area(), "main window's frame on the work area")

        info = program.open(26)
        session.wait_until_framed(info, "its frame extents")
        session.settle(info)
        with self.subTest("the information window's frame over the table's"):
            self.skip_unless_frames_told()
            # Where the frame came only once mapped, the program has moved the
            # window again; a busy compositing manager (mutter 48) may carry
            # that out after it has told the frame. The assertion says where
            # it stood.
            try:
                wait_for(lambda: self.centres_within_a_pixel(session.frame(info), session.frame(main)),
                         timeout=5, what="information window's frame over the table")
            except AssertionError:
                pass
            self.assert_same_centre(session.frame(info), session.frame(main), "information window over the table")

        # A click on the disabled table, and an activation of it as a taskbar
        # makes: the keyboard stays with the information window.
        program.click(main, (300, 450))
        session.settle(main)
        wait_for(lambda: session.active_window() == info, timeout=5, what="information window active after a click")
        # The pointer off the table and over it again, which a manager whose
        # focus follows the pointer (awesome, i3) takes for a choice of window.
        session.run("xdotool", "mousemove", "--sync", "0", str(session.screen[1] - 1))
        session.run("xdotool", "mousemove", "--sync", *map(str, program.at(main, (300, 450))))
        session.settle(main)
        session.sync_with_manager()
        wait_for(lambda: session.active_window() == info, timeout=5, what="information window active after crossing")
        session.run("xdotool", "windowactivate", str(main), check=False)
        # The manager has handled the activation, and the program what the
        # manager did then, and the manager what the program asked.
        session.sync_with_manager()
        session.settle(main)
        session.sync_with_manager()
        wait_for(lambda: session.active_window() == info and session.keyboard_window() == info, timeout=5,
                 what="information window active again, with the keyboard")
        session.key("Tab", "space")
        program.wait_closed(info)
        wait_for(lambda: session.active_window() == main, what="main window active")

        # Opened again and closed with the mouse, then Exit.
        program.close(program.open(26))
        self.assertEqual(program.exit(), 0)


class ProgramMixin:
    """The program on the test's X session, its two windows, and its end."""
    # Whether the manager tells the frames it gives (_NET_FRAME_EXTENTS).
    frames_told = True

    def start(self):
        s = self.session
        self.program = RunningProgram(s)
        self.process = self.program.process
        self.addCleanup(lambda: self.process.poll() is None and (self.process.kill(), self.process.wait()))
        self.main = self.program.wait_for_main()
        if self.frames_told:
            s.wait_until_framed(self.main)
        s.settle(self.main)
        s.sync_with_manager()

    def close_and_exit(self, info):
        s = self.session
        s.key("Tab", "space")  # from Fe's field to Close
        self.program.wait_closed(info)
        wait_for(lambda: s.active_window() == self.main, what="main window active")
        s.key("space")  # Exit has the keyboard
        self.assertEqual(self.program.exited(), 0)


class MinimisedAndBackMixin:
    """The information window minimised, and the table with it (kwin takes
    a modal dialog's owner along); an activation of either as a taskbar
    asks for it brings both back, the information window over the table and
    with the keyboard."""

    def minimised(self, window):
        s = self.session
        return s.wm_state(window) == ICONIC and not s.viewable(window)

    def both_back(self, info):
        s = self.session
        if not all(s.wm_state(w) == NORMAL and s.viewable(w) for w in (self.main, info)):
            return False
        stacking = s.property(s.root.id, "_NET_CLIENT_LIST_STACKING") or []
        return (s.active_window() == info and self.keyboard_window() == info
                and self.main in stacking and info in stacking and stacking.index(info) > stacking.index(self.main))

    def keyboard_window(self):
        return self.session.keyboard_window()

    def describe(self, info):
        s = self.session
        active = s.active_window()
        focus = self.keyboard_window()
        return "; ".join(f"{s.title(w)}: WM_STATE {s.wm_state(w)}, viewable {s.viewable(w)}, "
                         f"{sorted(s.net_wm_state(w))}" for w in (self.main, info)) + (
                             f"; active: {active and s.title(active)!r} ({active})"
                             f"; keyboard: {focus and s.title(focus)!r} ({focus})")

    def unmaps_of(self, window):
        """A count, on a connection of its own, of the times window is
        unmapped from now on: the manager's minimise shows there even where
        the program undoes it a moment later (the shared connection's helpers
        read past other events)."""
        s = self.session
        connect = getattr(s, "_connect", None)
        conn = connect(s.env["DISPLAY"], s.env.get("XAUTHORITY", "")) if connect else xdisplay.Display(s.env["DISPLAY"])
        self.addCleanup(conn.close)
        conn.create_resource_object("window", window).change_attributes(event_mask=X.StructureNotifyMask)
        conn.sync()
        count = [0]

        def unmaps():
            conn.sync()
            while conn.pending_events():
                event = conn.next_event()
                count[0] += event.type == X.UnmapNotify and event.window.id == window
            return count[0]
        return unmaps

    def test_minimised_and_brought_back_through_either_window(self):
        s = self.session
        self.start()
        info = self.program.open(26)
        for activated in (info, self.main):
            info_unmaps, table_unmaps = self.unmaps_of(info), self.unmaps_of(self.main)
            s.ask_minimised(info)
            s.sync_with_manager()
            if not info_unmaps():
                self.skipTest(f"{self.session.manager} does not minimise the information window: "
                              f"{self.describe(info)}")
            # KWin takes a modal window's owner along...
            try:
                wait_for(lambda: self.minimised(info) and self.minimised(self.main),
                         what="the information window minimised, and the table with it")
            except AssertionError as error:
                if not table_unmaps():
                    self.skipTest(f"{self.session.manager} minimises the information window alone: "
                                  f"{self.describe(info)}")
                raise AssertionError(f"{error}: {self.describe(info)}") from None
            # ...a moment after the information window; once the program has
            # seen both, and the manager has done what it asked then, both
            # are still minimised.
            s.settle(info)
            s.sync_with_manager()
            self.assertTrue(self.minimised(info) and self.minimised(self.main),
                            f"not left minimised: {self.describe(info)}")
            s.run("xdotool", "windowactivate", str(activated), check=False)  # as a pager asks
            try:
                wait_for(lambda: self.both_back(info), what=f"both back after activating {s.title(activated)}")
            except AssertionError as error:
                raise AssertionError(f"{error}: {self.describe(info)}") from None
            s.settle(info)
        self.close_and_exit(info)
