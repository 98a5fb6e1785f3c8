# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program on an X session at 150 %: through QT_SCALE_FACTOR=1.5,
and through the Xft.dpi resource at 144 with no Qt variable set."""

import unittest

from xsession import XSession, screenshot, wait_for
from program import RunningProgram
from layout import (  # found through program
    BACKGROUND, BLACK, CLICKS_AT_1_5, COLUMN_II_LINES, COLUMN_II_X, ROW_1_LINES, ROW_1_Y)


def black_runs(row):
    """(start, length) of each run of pure black pixels in a row."""
    runs, start = [], None
    for x, pixel in enumerate(row + [None]):
        if pixel == BLACK and start is None:
            start = x
        elif pixel != BLACK and start is not None:
            runs.append((start, x - start))
            start = None
    return runs


class FractionalScale:
    """The checks, on an X session that setUp gives at 150 %."""

    session_options = {}

    def setUp(self):
        self.session = XSession(scale=1.5, **self.session_options).__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)
        self.program = RunningProgram(self.session, scale=1.5)
        self.main = self.program.wait_for_main()

    def test_window_size(self):
        # 596 x 531 logical pixels; 796.5 rounds up.
        self.assertEqual(self.session.geometry(self.main)[2:], (894, 797))

    def test_lines_two_device_pixels_thick(self):
        def drawn():
            shot = screenshot(self.session, self.main)
            rows = shot[2]
            return shot if rows[30][30] == BACKGROUND and rows[ROW_1_Y][119] == BLACK else None
        width, height, rows = wait_for(drawn, timeout=20, what="first paint")
        self.assertEqual((width, height), (894, 797))

        row = rows[ROW_1_Y]
        self.assertEqual(black_runs(row), [(x, 2) for x in ROW_1_LINES])
        column = [rows[y][COLUMN_II_X] for y in range(40, 546)]
        self.assertEqual(black_runs(column), [(y - 40, 2) for y in COLUMN_II_LINES])
        # No grey seam: the background right next to every line.
        for x in ROW_1_LINES:
            self.assertEqual((row[x - 1], row[x + 2]), (BACKGROUND, BACKGROUND), f"beside x {x}")
        for y in COLUMN_II_LINES:
            self.assertEqual((rows[y - 1][COLUMN_II_X], rows[y + 2][COLUMN_II_X]), (BACKGROUND, BACKGROUND),
                             f"beside y {y}")

    def test_clicks_just_inside_cell_edges(self):
        x0, y0, _, _ = self.session.geometry(self.main)
        for (x, y), title in CLICKS_AT_1_5:
            with self.subTest(pixel=(x, y)):
                self.session.click(x0 + x, y0 + y)
                info = wait_for(lambda: next((w for w in self.program.windows() if w != self.main), None),
                                what="an element's window")
                opened = self.session.title(info)
                # Closed whatever it is, so that the next click finds the table usable.
                wait_for(lambda: self.session.active_window() == info, what=f"{opened} active")
                self.program.close(info)
                self.assertEqual(opened, title)


class QtScaleFactorTest(FractionalScale, unittest.TestCase):
    session_options = {}


class XftDpiTest(FractionalScale, unittest.TestCase):
    session_options = {"xft_dpi": 144}


if __name__ == "__main__":
    unittest.main()
