# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program on a private X display with a real window manager."""

import unittest

from Xlib import Xutil

from desktop import SCREEN, Desktop, process_exited, screenshot, wait_for
from program import CELLS, CLOSE_CENTRE, EXIT_CENTRE, MAIN_TITLE, PROGRAM


MWM_DECOR_MENU, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x10, 0x20, 0x40
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x8, 0x10, 0x20


class ProgramTestCase(unittest.TestCase):
    scale = 1

    def setUp(self):
        self.desktop = Desktop(scale=self.scale).__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.launch()

    def launch(self):
        self.process = self.desktop.start(PROGRAM)
        self.main = self.desktop.window_titled(self.process.pid, MAIN_TITLE)
        wait_for(lambda: self.desktop.active_window() == self.main, what="main window active")

    def at(self, window, point):
        x, y, _, _ = self.desktop.geometry(window)
        return x + point[0] * self.scale, y + point[1] * self.scale

    def click(self, window, point):
        self.desktop.click(*self.at(window, point))

    def open(self, number):
        centre, title, _, _ = CELLS[number]
        self.click(self.main, centre)
        info = self.desktop.window_titled(self.process.pid, title)
        wait_for(lambda: self.desktop.active_window() == info, what=f"{title} active")
        return info

    def wait_closed(self, info):
        wait_for(lambda: info not in self.desktop.windows_of(self.process.pid), what="window closed")

    def assert_focused_field_copies(self, expected):
        self.desktop.key("ctrl+a", "ctrl+c")
        seen = []
        try:
            wait_for(lambda: seen.append(self.desktop.clipboard()) or seen[-1] == expected,
                     timeout=3, what="clipboard")
        except AssertionError:
            pass
        self.assertEqual(seen[-1], expected)

    def assert_centred_over(self, window, owner):
        """Frame centred over the owner's frame, within a pixel."""
        x, y, w, h = self.desktop.frame(window)
        ox, oy, ow, oh = self.desktop.frame(owner)
        self.assertLessEqual(abs((x + w / 2) - (ox + ow / 2)), 1, "frames not centred across")
        self.assertLessEqual(abs((y + h / 2) - (oy + oh / 2)), 1, "frames not centred up and down")

    def assert_centred_on_work_area(self, window):
        x, y, w, h = self.desktop.frame(window)
        ax, ay, aw, ah = self.desktop.work_area()
        self.assertLessEqual(abs((x + w / 2) - (ax + aw / 2)), 1, "frame not centred across")
        self.assertLessEqual(abs((y + h / 2) - (ay + ah / 2)), 1, "frame not centred up and down")

    def assert_keyboard_closes(self, info):
        """Tab then space closes the information window."""
        wait_for(lambda: self.desktop.active_window() == info, what="information window active again")
        self.desktop.key("Tab", "space")
        self.wait_closed(info)

    def motif_hints(self, window):
        return self.desktop.property(window, "_MOTIF_WM_HINTS") or []

    def has_icon(self, window):
        return self.desktop.property(window, "_NET_WM_ICON") is not None

    def assert_runs(self):
        self.assertIsNone(self.process.poll(), "the program ended")


class MainWindowTest(ProgramTestCase):
    def test_title_size_and_centring(self):
        self.assertEqual(self.desktop.geometry(self.main)[2:], (596, 531))
        self.assertNotEqual(self.desktop.frame_extents(self.main), (0, 0, 0, 0))
        self.assert_centred_on_work_area(self.main)
        hints = self.desktop.window(self.main).get_wm_normal_hints()
        self.assertEqual(hints.flags & (Xutil.PMinSize | Xutil.PMaxSize), Xutil.PMinSize | Xutil.PMaxSize)
        self.assertEqual((hints.min_width, hints.min_height), (596, 531))
        self.assertEqual((hints.max_width, hints.max_height), (596, 531))
        flags, functions, decorations = self.motif_hints(self.main)[:3]
        self.assertFalse(decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE))
        self.assertTrue(decorations & MWM_DECOR_MENU)
        self.assertTrue(functions & MWM_FUNC_CLOSE)
        self.assertFalse(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE))
        self.assertTrue(self.has_icon(self.main))

    def test_exit_button_ends_the_program(self):
        self.click(self.main, EXIT_CENTRE)
        self.assertEqual(process_exited(self.process), 0)

    def test_space_and_enter_end_the_program(self):
        for key in ("space", "Return"):
            with self.subTest(key=key):
                self.desktop.key(key)
                self.assertEqual(process_exited(self.process), 0)
                self.launch()

    def test_close_box_ends_the_program(self):
        self.desktop.key("alt+F4")
        self.assertEqual(process_exited(self.process), 0)


class InformationWindowTest(ProgramTestCase):
    def test_cells_open_their_element(self):
        for number, (_, title, name, temperature) in CELLS.items():
            with self.subTest(number=number):
                info = self.open(number)
                self.assertEqual(self.desktop.geometry(info)[2:], (312, 169))
                self.assert_centred_over(info, self.main)
                owner = self.desktop.window(info).get_wm_transient_for()
                self.assertEqual(getattr(owner, "id", None), self.main)
                self.assert_focused_field_copies(name)
                if temperature:
                    self.desktop.key("Tab", "Tab")
                    self.assert_focused_field_copies(temperature)
                self.click(info, CLOSE_CENTRE)
                self.wait_closed(info)

    def test_title_bar_offers_no_buttons(self):
        info = self.open(26)
        flags, functions = self.motif_hints(info)[:2]
        self.assertTrue(flags & 1)
        self.assertFalse(functions & (MWM_FUNC_CLOSE | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE))
        self.assertFalse(self.has_icon(info))

    def test_every_way_of_closing_restores_the_table(self):
        ways = {
            "Tab, space": ("Tab", "space"),
            "Tab, Enter": ("Tab", "Return"),
            "window manager": ("alt+F4",),
        }
        for way, keys in ways.items():
            with self.subTest(way=way):
                info = self.open(26)
                self.desktop.key(*keys)
                self.wait_closed(info)
                wait_for(lambda: self.desktop.active_window() == self.main, what="main window active")
        # The main window is usable again: a cell opens its element.
        self.click(self.main, CELLS[1][0])
        self.desktop.window_titled(self.process.pid, "H Водород")

    def test_space_and_enter_end_the_program_after_close(self):
        # Exit holds the keyboard again once the element's window has closed.
        for key in ("space", "Return"):
            with self.subTest(key=key):
                info = self.open(26)
                self.click(info, CLOSE_CENTRE)
                self.wait_closed(info)
                wait_for(lambda: self.desktop.active_window() == self.main, what="main window active")
                self.desktop.key(key)
                self.assertEqual(process_exited(self.process), 0)
                self.launch()

    def test_enter_and_escape_leave_it_open(self):
        info = self.open(85)
        self.desktop.key("Return", "Escape", "KP_Enter")
        self.assertIn(info, self.desktop.windows_of(self.process.pid))
        self.assert_focused_field_copies("Астат")

    def test_disabled_main_window_ignores_clicks_and_close(self):
        info = self.open(26)
        self.click(self.main, EXIT_CENTRE)
        self.click(self.main, CELLS[1][0])
        self.desktop.request_close(self.main)
        self.desktop.settle(self.main)
        self.assert_runs()
        self.assertEqual(self.desktop.titles_of(self.process.pid), sorted(["Fe Железо", MAIN_TITLE]))
        self.click(info, CLOSE_CENTRE)
        self.wait_closed(info)
        self.assert_runs()

    def test_keyboard_stays_with_the_information_window(self):
        # A click on the disabled table, on Exit, on the title bar, and an
        # activation as a taskbar makes: Tab then space still closes it.
        x, y, _, _ = self.desktop.geometry(self.main)
        actions = {
            "click on the table": lambda: self.click(self.main, (300, 450)),
            "click on Exit": lambda: self.click(self.main, EXIT_CENTRE),
            "click on the title bar": lambda: self.desktop.click(x + 100, y - 5),
            "activation": lambda: self.desktop.run("xdotool", "windowactivate", str(self.main), check=False),
        }
        for name, action in actions.items():
            with self.subTest(name):
                info = self.open(26)
                action()
                self.desktop.settle(self.main)
                self.assert_keyboard_closes(info)
                wait_for(lambda: self.desktop.active_window() == self.main, what="main window active")
        self.assert_runs()

    def test_frames_centred_wherever_the_table_is(self):
        # Away from the screen's centre, where centring on the screen and
        # over the table differ.
        self.desktop.run("xdotool", "windowmove", "--sync", str(self.main), "30", "60")
        info = self.open(26)
        self.assert_centred_over(info, self.main)
        self.click(info, CLOSE_CENTRE)
        self.wait_closed(info)
        info = self.open(1)
        self.assert_centred_over(info, self.main)
        # Moved by the user, closed, and opened again: centred again.
        self.desktop.run("xdotool", "windowmove", "--sync", str(info), "700", "40")
        self.click(info, CLOSE_CENTRE)
        self.wait_closed(info)
        info = self.open(85)
        self.assert_centred_over(info, self.main)


class ScaledDesktopTest(ProgramTestCase):
    scale = 2

    def test_window_is_drawn_at_twice_the_pixels(self):
        self.assertEqual(self.desktop.geometry(self.main)[2:], (1192, 1062))
        background = (192, 192, 218)
        # Wait for the first paint: the corner above the period column is background.
        shot = wait_for(lambda: (lambda s: s if s[2][40][36] == background else None)(
            screenshot(self.desktop, self.main)), what="first paint")
        width, height, rows = shot
        self.assertEqual((width, height), (1192, 1062))
        # The line at x = 79 covers exactly device columns 158 and 159.
        y = 45 * 2
        self.assertEqual([rows[y][x] for x in range(156, 162)],
                         [background, background, (0, 0, 0), (0, 0, 0), background, background])

    def test_frame_centred(self):
        self.assert_centred_on_work_area(self.main)

    def test_clicks_at_scaled_cells_open_their_element(self):
        for number in (26, 103):
            with self.subTest(number=number):
                info = self.open(number)
                self.click(info, CLOSE_CENTRE)
                self.wait_closed(info)


class LargerThanTheScreenTest(ProgramTestCase):
    """Twice the pixels on a 1280 x 1024 screen: the window with its frame
    is taller than the screen."""
    scale = 2

    def setUp(self):
        self.desktop = Desktop(scale=self.scale, screen=SCREEN).__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        self.launch()

    def test_title_bar_and_corner_stay_on_the_screen(self):
        x, y, w, h = self.desktop.frame(self.main)
        self.assertGreater(h, SCREEN[1])
        self.assertIn(y, (0, 1), "the frame's top is not at the screen's top")
        self.assertLessEqual(abs(x + w / 2 - SCREEN[0] / 2), 1, "not centred across")
        # The whole title bar is on the screen.
        self.assertGreater(self.desktop.frame_extents(self.main)[2], 0)
        self.assertGreaterEqual(x, 0)
        info = self.open(26)
        self.assert_centred_over(info, self.main)


if __name__ == "__main__":
    unittest.main()
