# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the end-to-end tests hold the program's windows to, in logical
pixels, typed in by hand, so that a fault in the program's own tables shows.
The unit tests' copy of the table is reference_data.cpp beside this file."""

MAIN_TITLE = "Kelvarion V01"

# The table's background and its lines, as (r, g, b).
BACKGROUND, BLACK = (192, 192, 218), (0, 0, 0)

# The client areas' sizes: the main window and the element's window.
MAIN_SIZE, INFO_SIZE = (596, 531), (312, 169)

# Cell centres, with the texts the element's window shows.
CELLS = {
    1: ((53, 44), "H Водород", "Водород", "14,01"),
    26: ((410, 143), "Fe Железо", "Железо", "1808"),
    85: ((359, 308), "At Астат", "Астат", "575 (расчет)"),
    104: ((206, 341), "Rf Резерфордий", "Резерфордий", "-"),
    106: ((308, 341), "Sg Сиборгий", "Сиборгий", ""),
    58: ((29, 412), "Ce Церий", "Церий", "1072"),
    103: ((565, 476), "Lr Лоуренсий", "Лоуренсий", "-"),
}

# (left, top, width, height) of Exit in the main window and Close in the
# element's window, and the pixels at their centres.
EXIT_BUTTON = (10, 502, 89, 23)
CLOSE_BUTTON = (16, 123, 65, 33)


def centre(rect):
    left, top, width, height = rect
    return (left + width // 2, top + height // 2)


EXIT_CENTRE = centre(EXIT_BUTTON)
CLOSE_CENTRE = centre(CLOSE_BUTTON)

# The main window at 150 %, in device pixels of its client area, worked out
# by hand: a line at logical x starts on device pixel 1.5 x rounded, halves
# up, and is 2 device pixels thick.
# The lines that cross device row 86 (logical 57.3, in row 1 below its texts).
ROW_1_Y = 86
ROW_1_LINES = [14, 42, 119, 195, 272, 348, 425, 501, 578, 807, 884]  # x 9, 28, 79, ..., 385, 538, 589
# The lines that cross device column 150 (logical 100, group II) from the header's bottom down.
COLUMN_II_X = 150
COLUMN_II_LINES = [42, 92, 141, 191, 240, 290, 339, 389, 438, 488, 537]  # y 28, 61, ..., 325, 358

# Device pixels of the client area just inside cells' edges, and the title of
# the window each opens. The last pixel before a line was the neighbour's.
CLICKS_AT_1_5 = [
    ((118, 99), "Li Литий"),      # last column before the line at x 79
    ((119, 99), "Be Бериллий"),   # on Be's own left line
    ((80, 91), "H Водород"),      # last row before the line at y 61
    ((80, 92), "Li Литий"),       # on Li's own top line
    ((578, 191), "Fe Железо"),    # Fe's top-left corner, on its lines
    ((653, 239), "Fe Железо"),    # Fe's last pixel before its lines
    ((654, 239), "Co Кобальт"),   # on Co's left line
    ((883, 739), "Lr Лоуренсий"), # Lr's last pixel before the frame
]
