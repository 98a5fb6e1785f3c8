# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A short visit to the program under each window manager that is installed:
open an element, click the disabled table, the keyboard, Close, Exit, and
where the frames are."""

import unittest

from xsession import OnOneManager, one_test_case_per_manager, wait_for
from program import RunningProgram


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

    def test_visit(self):
        session = self.session
        program = RunningProgram(session)
        main = program.wait_for_main()
        # Where the manager tells the frame only once it has mapped the
        # window, the program places it again then: wait for that.
        wait_for(lambda: session.frame_extents(main) != (0, 0, 0, 0), what="frame extents")
        wait_for(lambda: abs(self.centre(session.frame(main))[1] - self.centre(session.work_area())[1]) <= 1,
                 timeout=5, what="main window's frame centred")
        self.assert_same_centre(session.frame(main), session.work_area(), "main window's frame on the work area")

        info = program.open(26)
        wait_for(lambda: session.frame_extents(info) != (0, 0, 0, 0), what="its frame extents")
        session.settle(info)
        # Where the frame came only once mapped, the program has moved the
        # window again; a busy compositing manager (mutter 48) may carry that
        # out after it has told the frame. The assertion says where it stood.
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
        session.run("xdotool", "windowactivate", str(main), check=False)
        session.settle(main)
        wait_for(lambda: session.active_window() == info, timeout=5, what="information window active again")
        session.key("Tab", "space")
        program.wait_closed(info)
        wait_for(lambda: session.active_window() == main, what="main window active")

        # Opened again and closed with the mouse, then Exit.
        program.close(program.open(26))
        self.assertEqual(program.exit(), 0)


one_test_case_per_manager(VisitMixin, "Test", globals())


if __name__ == "__main__":
    unittest.main()
