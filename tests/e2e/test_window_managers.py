# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A short visit to the program under each window manager that is installed:
open an element, click the disabled table, the keyboard, Close, Exit, and
where the frames are."""

import unittest

from desktop import OnOneManager, one_test_case_per_manager, process_exited, wait_for
from program import CELLS, MAIN_TITLE, PROGRAM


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
        desktop = self.desktop
        process = desktop.start(PROGRAM)
        main = desktop.window_titled(process.pid, MAIN_TITLE)
        wait_for(lambda: desktop.active_window() == main, what="main window active")
        # Where the manager tells the frame only once it has mapped the
        # window, the program places it again then: wait for that.
        wait_for(lambda: desktop.frame_extents(main) != (0, 0, 0, 0), what="frame extents")
        wait_for(lambda: abs(self.centre(desktop.frame(main))[1] - self.centre(desktop.work_area())[1]) <= 1,
                 timeout=5, what="main window's frame centred")
        self.assert_same_centre(desktop.frame(main), desktop.work_area(), "main window's frame on the work area")

        x, y, _, _ = desktop.geometry(main)
        (cx, cy), title, _, _ = CELLS[26]
        desktop.click(x + cx, y + cy)
        info = desktop.window_titled(process.pid, title)
        wait_for(lambda: desktop.active_window() == info, what="information window active")
        wait_for(lambda: desktop.frame_extents(info) != (0, 0, 0, 0), what="its frame extents")
        desktop.settle(info)
        # Where the frame came only once mapped, the program has moved the
        # window again; a busy compositing manager (mutter 48) may carry that
        # out after it has told the frame.
        wait_for(lambda: self.centres_within_a_pixel(desktop.frame(info), desktop.frame(main)),
                 timeout=5, what="information window's frame over the table")
        self.assert_same_centre(desktop.frame(info), desktop.frame(main), "information window over the table")

        # A click on the disabled table, and an activation of it as a taskbar
        # makes: the keyboard stays with the information window.
        desktop.click(x + 300, y + 450)
        desktop.settle(main)
        wait_for(lambda: desktop.active_window() == info, timeout=5, what="information window active after a click")
        desktop.run("xdotool", "windowactivate", str(main), check=False)
        desktop.settle(main)
        wait_for(lambda: desktop.active_window() == info, timeout=5, what="information window active again")
        desktop.key("Tab", "space")
        wait_for(lambda: info not in desktop.windows_of(process.pid), what="information window closed")
        wait_for(lambda: desktop.active_window() == main, what="main window active")

        # Opened again and closed with the mouse, then Exit.
        desktop.open_close_and_exit(main, lambda: desktop.windows_of(process.pid))
        self.assertEqual(process_exited(process), 0)


one_test_case_per_manager(VisitMixin, "Test", globals())


if __name__ == "__main__":
    unittest.main()
