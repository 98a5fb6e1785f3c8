# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program on an X session at 150 %: through QT_SCALE_FACTOR=1.5,
and through the Xft.dpi resource at 144 with no Qt variable set."""

import unittest

from xsession import XSession, screenshot, wait_for
from program import RunningProgram

BACKGROUND = (192, 192, 218)
BLACK = (0, 0, 0)

# At 1.5 by hand: a line at logical x starts on device pixel 1.5 x rounded,
# halves up, and is 2 device pixels thick.
# The lines that cross device row 86 (logical 57.3, in row 1 below its texts).
ROW_1_Y = 86
ROW_1_LINES = [14, 42, 119, 195, 272, 348, 425, 501, 578, 807, 884]  # x 9, 28, 79, ..., 385, 538, 589
# The lines that cross device column 150 (logical 100, group II) from the header's bottom down.
COLUMN_II_X = 150
COLUMN_II_LINES = [42, 92, 141, 191, 240, 290, 339, 389, 438, 488, 537]  # y 28, 61, ..., 325, 358

# Device pixels of the client area just inside cells' edges, and the title of
# the window each opens. The last pixel before a line was the neighbour's.
CLICKS = [
    ((118, 99), "Li Литий"),      # last column before the line at x 79
    ((119, 99), "Be Бериллий"),   # on Be's own left line
    ((80, 91), "H Водород"),      # last row before the line at y 61
    ((80, 92), "Li Литий"),       # on Li's own top line
    ((578, 191), "Fe Железо"),    # Fe's top-left corner, on its lines
    ((653, 239), "Fe Железо"),    # Fe's last pixel before its lines
    ((654, 239), "Co Кобальт"),   # on Co's left line
    ((883, 739), "Lr Лоуренсий"), # Lr's last pixel before the frame
]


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
        for (x, y), title in CLICKS:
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
