"""The real program on a private X display with a real window manager."""

import re
import unittest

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
        x, y, w, h = self.desktop.geometry(window)
        ox, oy, ow, oh = self.desktop.geometry(owner)
        self.assertLessEqual(abs((x + w / 2) - (ox + ow / 2)), 1)
        self.assertLessEqual(abs((y + h / 2) - (oy + oh / 2)), 1)

    def motif_hints(self, window):
        out = self.desktop.prop(window, "_MOTIF_WM_HINTS")
        return [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", out)]

    def assert_runs(self):
        self.assertIsNone(self.process.poll(), "the program ended")


class MainWindowTest(ProgramTestCase):
    def test_title_size_and_centring(self):
        x, y, w, h = self.desktop.geometry(self.main)
        self.assertEqual((w, h), (596, 531))
        # The client area is centred on the screen.
        self.assertLessEqual(abs(x + w / 2 - SCREEN[0] / 2), 1)
        self.assertLessEqual(abs(y + h / 2 - SCREEN[1] / 2), 1)
        hints = self.desktop.prop(self.main, "WM_NORMAL_HINTS")
        self.assertIn("minimum size: 596 by 531", hints)
        self.assertIn("maximum size: 596 by 531", hints)
        flags, functions, decorations = self.motif_hints(self.main)[:3]
        self.assertFalse(decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE))
        self.assertTrue(decorations & MWM_DECOR_MENU)
        self.assertTrue(functions & MWM_FUNC_CLOSE)
        self.assertFalse(functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE))
        self.assertIn("_NET_WM_ICON(CARDINAL)", self.desktop.prop(self.main, "_NET_WM_ICON"))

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
                self.assertIn(f"window id # {hex(self.main)}", self.desktop.prop(info, "WM_TRANSIENT_FOR"))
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
        self.assertNotIn("_NET_WM_ICON(CARDINAL)", self.desktop.prop(info, "_NET_WM_ICON"))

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

    def test_enter_and_escape_leave_it_open(self):
        info = self.open(85)
        self.desktop.key("Return", "Escape", "KP_Enter")
        self.assertIn(info, self.desktop.windows_of(self.process.pid))
        self.assert_focused_field_copies("Астат")

    def test_disabled_main_window_ignores_clicks_and_close(self):
        info = self.open(26)
        self.click(self.main, EXIT_CENTRE)
        self.click(self.main, CELLS[1][0])
        self.desktop.run("xdotool", "windowactivate", "--sync", str(self.main), check=False)
        self.desktop.key("space")
        self.desktop.key("alt+F4")
        self.assert_runs()
        self.assertEqual(self.desktop.titles_of(self.process.pid), sorted(["Fe Железо", MAIN_TITLE]))
        self.desktop.run("xdotool", "windowactivate", "--sync", str(info), check=False)
        self.click(info, CLOSE_CENTRE)
        self.wait_closed(info)
        self.assert_runs()

    def test_moved_window_opens_centred_again(self):
        info = self.open(26)
        self.desktop.run("xdotool", "windowmove", "--sync", str(info), "40", "40")
        self.click(info, CLOSE_CENTRE)
        self.wait_closed(info)
        info = self.open(1)
        self.assert_centred_over(info, self.main)


class ScaledDesktopTest(ProgramTestCase):
    scale = 2

    def test_window_is_drawn_at_twice_the_pixels(self):
        self.assertEqual(self.desktop.geometry(self.main)[2:], (1192, 1062))
        background = (192, 192, 218)
        # Wait for the first frame: the corner above the period column is background.
        shot = wait_for(lambda: (lambda s: s if s[2][40][36] == background else None)(
            screenshot(self.desktop, self.main)), what="first frame")
        width, height, rows = shot
        self.assertEqual((width, height), (1192, 1062))
        # The line at x = 79 covers exactly device columns 158 and 159.
        y = 45 * 2
        self.assertEqual([rows[y][x] for x in range(156, 162)],
                         [background, background, (0, 0, 0), (0, 0, 0), background, background])

    def test_clicks_at_scaled_cells_open_their_element(self):
        for number in (26, 103):
            with self.subTest(number=number):
                info = self.open(number)
                self.click(info, CLOSE_CENTRE)
                self.wait_closed(info)


if __name__ == "__main__":
    unittest.main()
