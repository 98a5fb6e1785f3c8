# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A stand-in for the program, for checking the smoke test itself: a main
window titled as given, where a click on Exit's place ends it with status 0
and a click anywhere else opens a window titled as given, which a click
closes. Run with the titles:
    python3 smoke_stand_in.py MAIN_TITLE ELEMENT_TITLE"""

import sys

from Xlib import X, display

MAIN_SIZE = (596, 531)
# Exit, in the main window's client area as the program lays it out.
EXIT = (12, 497, 84, 530)
ELEMENT_SIZE = (300, 200)


def titled(screen, dpy, size, title):
    window = screen.root.create_window(0, 0, size[0], size[1], 0, screen.root_depth,
                                       background_pixel=screen.white_pixel,
                                       event_mask=X.ButtonPressMask)
    utf8 = dpy.intern_atom("UTF8_STRING")
    encoded = title.encode("utf-8")
    window.change_property(dpy.intern_atom("_NET_WM_NAME"), utf8, 8, encoded)
    window.change_property(dpy.intern_atom("WM_NAME"), utf8, 8, encoded)
    window.map()
    return window


def main():
    main_title, element_title = sys.argv[1:3]
    dpy = display.Display()
    screen = dpy.screen()
    table = titled(screen, dpy, MAIN_SIZE, main_title)
    element = None
    while True:
        event = dpy.next_event()
        if event.type != X.ButtonPress:
            continue
        if element is not None and event.window == element:
            element.destroy()
            element = None
        elif event.window == table:
            left, top, right, bottom = EXIT
            if left <= event.event_x < right and top <= event.event_y < bottom:
                return 0
            if element is None:
                element = titled(screen, dpy, ELEMENT_SIZE, element_title)
        dpy.flush()


if __name__ == "__main__":
    sys.exit(main())
