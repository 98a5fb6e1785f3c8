# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program on a private X display with a real window manager."""

import unittest

from Xlib import Xutil

from xsession import (SCREEN, MWM_DECOR_MAXIMIZE, MWM_DECOR_MENU, MWM_DECOR_MINIMIZE, MWM_FUNC_CLOSE,
                      MWM_FUNC_MAXIMIZE, MWM_FUNC_MINIMIZE, XSession, screenshot, wait_for)
from program import BACKGROUND, CELLS, EXIT_CENTRE, INFO_SIZE, MAIN_SIZE, MAIN_TITLE, RunningProgram


class ProgramTestCase(unittest.TestCase):
    scale = 1

    def setUp(self):
        self.session = XSession(scale=self.scale).__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)
        self.launch()

    def launch(self):
        self.program = RunningProgram(self.session, scale=self.scale)
        self.main = self.program.wait_for_main()

    def assert_focused_field_copies(self, expected):
        self.session.key("ctrl+a", "ctrl+c")
        seen = []
        try:
            wait_for(lambda: seen.append(self.session.clipboard()) or seen[-1] == expected,
                     timeout=3, what="clipboard")
        except AssertionError:
            pass
        self.assertEqual(seen[-1], expected)

    def assert_centred_over(self, window, owner):
        """Frame centred over the owner's frame, within a pixel."""
        x, y, w, h = self.session.frame(window)
        ox, oy, ow, oh = self.session.frame(owner)
        self.assertLessEqual(abs((x + w / 2) - (ox + ow / 2)), 1, "frames not centred across")
        self.assertLessEqual(abs((y + h / 2) - (oy + oh / 2)), 1, "frames not centred up and down")

    def assert_centred_on_work_area(self, window):
        x, y, w, h = self.session.frame(window)
        ax, ay, aw, ah = self.session.work_area()
        self.assertLessEqual(abs((x + w / 2) - (ax + aw / 2)), 1, "frame not centred across")
        self.assertLessEqual(abs((y + h / 2) - (ay + ah / 2)), 1, "frame not centred up and down")

    def assert_keyboard_closes(self, info):
        """Tab then space closes the information window."""
        wait_for(lambda: self.session.active_window() == info, what="information window active again")
        self.session.key("Tab", "space")
        self.program.wait_closed(info)

    def has_icon(self, window):
        return self.session.property(window, "_NET_WM_ICON") is not None

    def assert_runs(self):
        self.assertTrue(self.program.running(), "the program ended")


class MainWindowTest(ProgramTestCase):
    def test_title_size_and_centring(self):
        self.assertEqual(self.session.geometry(self.main)[2:], MAIN_SIZE)
        self.assertNotEqual(self.session.frame_extents(self.main), (0, 0, 0, 0))
        self.assert_centred_on_work_area(self.main)
        hints = self.session.window(self.main).get_wm_normal_hints()
        self.assertEqual(hints.flags & (Xutil.PMinSize | Xutil.PMaxSize), Xutil.PMinSize | Xutil.PMaxSize)
        self.assertEqual((hints.min_width, hints.min_height), MAIN_SIZE)
        self.assertEqual((hints.max_width, hints.max_height), MAIN_SIZE)
        flags, functions, decorations = self.session.motif_hints(self.main)[:3]
        self.assertFalse(decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE))
        self.assertTrue(decorations & MWM_DECOR_MENU)
        self.assertTrue(functions & MWM_FUNC_CLOSE)
        self.assertFalse(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE))
        self.assertTrue(self.has_icon(self.main))

    def test_exit_button_ends_the_program(self):
        self.assertEqual(self.program.exit(), 0)

    def test_space_and_enter_end_the_program(self):
        for key in ("space", "Return"):
            with self.subTest(key=key):
                self.session.key(key)
                self.assertEqual(self.program.exited(), 0)
                self.launch()

    def test_close_box_ends_the_program(self):
        self.session.key("alt+F4")
        self.assertEqual(self.program.exited(), 0)


class InformationWindowTest(ProgramTestCase):
    def test_cells_open_their_element(self):
        for number, (_, title, name, temperature) in CELLS.items():
            with self.subTest(number=number):
                info = self.program.open(number)
                self.assertEqual(self.session.geometry(info)[2:], INFO_SIZE)
                self.assert_centred_over(info, self.main)
                owner = self.session.window(info).get_wm_transient_for()
                self.assertEqual(getattr(owner, "id", None), self.main)
                self.assert_focused_field_copies(name)
                if temperature:
                    self.session.key("Tab", "Tab")
                    self.assert_focused_field_copies(temperature)
                self.program.close(info)

    def test_every_way_of_closing_restores_the_table(self):
        ways = {
            "Tab, space": ("Tab", "space"),
            "Tab, Enter": ("Tab", "Return"),
            "window manager": ("alt+F4",),
        }
        for way, keys in ways.items():
            with self.subTest(way=way):
                info = self.program.open(26)
                self.session.key(*keys)
                self.program.wait_closed(info)
                wait_for(lambda: self.session.active_window() == self.main, what="main window active")
        # The main window is usable again: a cell opens its element.
        self.program.click(self.main, CELLS[1][0])
        self.program.wait_opened(CELLS[1][1])

    def test_space_and_enter_end_the_program_after_close(self):
        # Exit holds the keyboard again once the element's window has closed.
        for key in ("space", "Return"):
            with self.subTest(key=key):
                info = self.program.open(26)
                self.program.close(info)
                self.session.key(key)
                self.assertEqual(self.program.exited(), 0)
                self.launch()

    def test_enter_and_escape_leave_it_open(self):
        info = self.program.open(85)
        self.session.key("Return", "Escape", "KP_Enter")
        self.assertIn(info, self.program.windows())
        self.assert_focused_field_copies("Астат")

    def test_disabled_main_window_ignores_clicks_and_close(self):
        info = self.program.open(26)
        self.program.click(self.main, EXIT_CENTRE)
        self.program.click(self.main, CELLS[1][0])
        self.session.request_close(self.main)
        self.session.settle(self.main)
        self.assert_runs()
        self.assertEqual(self.program.titles(), sorted(["Fe Железо", MAIN_TITLE]))
        self.program.close(info)
        self.assert_runs()

    def test_keyboard_stays_with_the_information_window(self):
        # A click on the disabled table, on Exit, on the title bar, and an
        # activation as a taskbar makes: Tab then space still closes it.
        x, y, _, _ = self.session.geometry(self.main)
        actions = {
            "click on the table": lambda: self.program.click(self.main, (300, 450)),
            "click on Exit": lambda: self.program.click(self.main, EXIT_CENTRE),
            "click on the title bar": lambda: self.session.click(x + 100, y - 5),
            "activation": lambda: self.session.run("xdotool", "windowactivate", str(self.main), check=False),
        }
        for name, action in actions.items():
            with self.subTest(name):
                info = self.program.open(26)
                action()
                self.session.settle(self.main)
                self.assert_keyboard_closes(info)
                wait_for(lambda: self.session.active_window() == self.main, what="main window active")
        self.assert_runs()

    def test_frames_centred_wherever_the_table_is(self):
        # Away from the screen's centre, where centring on the screen and
        # over the table differ.
        self.session.run("xdotool", "windowmove", "--sync", str(self.main), "30", "60")
        info = self.program.open(26)
        self.assert_centred_over(info, self.main)
        self.program.close(info)
        info = self.program.open(1)
        self.assert_centred_over(info, self.main)
        # Moved by the user, closed, and opened again: centred again.
        self.session.run("xdotool", "windowmove", "--sync", str(info), "700", "40")
        self.program.close(info)
        info = self.program.open(85)
        self.assert_centred_over(info, self.main)


class TypingTest(ProgramTestCase):
    """Keys typed on the table, as a keyboard alone opens an element."""

    def test_symbol_and_number_open_their_element(self):
        for keys in (("f", "e"), ("shift+f", "shift+e"), ("2", "6")):
            with self.subTest(keys=keys):
                self.session.key(*keys)
                info = self.program.wait_opened("Fe Железо")
                self.assertEqual(self.program.titles(), sorted(["Fe Железо", MAIN_TITLE]))
                self.program.close(info)

    def test_russian_name_opens_its_element(self):
        self.session.set_keyboard_layout("ru")
        self.session.settle(self.main)
        self.session.key("Cyrillic_zhe", "Cyrillic_ie", "Cyrillic_el")
        info = self.program.wait_opened("Fe Железо")
        self.program.close(info)
        # "бор" is boron's whole name and the start of bohrium's.
        self.session.key("Cyrillic_be", "Cyrillic_o", "Cyrillic_er", "Cyrillic_i")
        self.program.wait_opened("Bh Борий")

    def test_symbol_that_starts_others_opens_after_the_pause(self):
        self.session.key("f")
        self.program.wait_opened("F Фтор")
        self.assertEqual(self.program.titles(), sorted(["F Фтор", MAIN_TITLE]))

    def test_space_and_enter_while_typing_end_the_program(self):
        for key in ("space", "Return"):
            with self.subTest(key=key):
                self.session.key("f", key)
                self.assertEqual(self.program.exited(), 0)
                self.launch()

    def test_typing_opens_nothing_while_open(self):
        info = self.program.open(1)
        self.session.key("f", "e", "2", "6")
        self.session.settle(info)
        self.session.settle(self.main)
        self.assertEqual(self.program.titles(), sorted(["H Водород", MAIN_TITLE]))
        self.program.close(info)
        self.assertEqual(self.program.titles(), [MAIN_TITLE])


class ScaledDesktopTest(ProgramTestCase):
    scale = 2

    def test_window_is_drawn_at_twice_the_pixels(self):
        self.assertEqual(self.session.geometry(self.main)[2:], (1192, 1062))
        background = BACKGROUND
        # Wait for the first paint: the corner above the period column is background.
        shot = wait_for(lambda: (lambda s: s if s[2][40][36] == background else None)(
            screenshot(self.session, self.main)), what="first paint")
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
                info = self.program.open(number)
                self.program.close(info)


class LargerThanTheScreenTest(ProgramTestCase):
    """Twice the pixels on a 1280 x 1024 screen: the window with its frame
    is taller than the screen."""
    scale = 2

    def setUp(self):
        self.session = XSession(scale=self.scale, screen=SCREEN).__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)
        self.launch()

    def test_title_bar_and_corner_stay_on_the_screen(self):
        x, y, w, h = self.session.frame(self.main)
        self.assertGreater(h, SCREEN[1])
        self.assertIn(y, (0, 1), "the frame's top is not at the screen's top")
        self.assertLessEqual(abs(x + w / 2 - SCREEN[0] / 2), 1, "not centred across")
        # The whole title bar is on the screen.
        self.assertGreater(self.session.frame_extents(self.main)[2], 0)
        self.assertGreaterEqual(x, 0)
        info = self.program.open(26)
        self.assert_centred_over(info, self.main)


if __name__ == "__main__":
    unittest.main()
