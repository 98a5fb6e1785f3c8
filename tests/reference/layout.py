# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the end-to-end tests hold the program's windows to, in logical
pixels, typed in by hand, so that a fault in the program's own tables shows.
The unit tests' copy of the table is reference_data.cpp beside this file."""

MAIN_TITLE = "Kelvarion V01"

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
# element's window, and their centres.
EXIT_BUTTON = (10, 502, 89, 23)
CLOSE_BUTTON = (16, 123, 65, 33)
EXIT_CENTRE = (54, 513)
CLOSE_CENTRE = (48, 139)
