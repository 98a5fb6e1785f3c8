"""The running program's accessible tree over AT-SPI, as a screen reader sees it.

Run inside a D-Bus session of its own (run_in_session.sh), which starts the
accessibility bus on demand."""

import unittest

from desktop import Desktop, wait_for
from program import MAIN_TITLE, PROGRAM


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


class AccessibleTreeTest(unittest.TestCase):
    def test_every_cell_is_a_named_button(self):
        import pyatspi

        with Desktop(window_manager=False) as desktop:
            desktop.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            process = desktop.start(PROGRAM)
            desktop.window_titled(process.pid, MAIN_TITLE)

            def application():
                registry = pyatspi.Registry.getDesktop(0)
                for i in range(registry.childCount):
                    app = registry.getChildAtIndex(i)
                    if app is not None and app.get_process_id() == process.pid:
                        return app
                return None

            def buttons():
                app = application()
                if app is None:
                    return None
                found = {node.name: node for node in walk(app)
                         if node.getRole() == pyatspi.ROLE_PUSH_BUTTON}
                return found if len(found) >= 108 else None

            found = wait_for(buttons, timeout=20, interval=0.2, what="108 buttons")
            for title in ("H Водород", "Fe Железо", "Rf Резерфордий", "Db Дубний",
                          "Sg Сиборгий", "Bh Борий", "Lr Лоуренсий", "Exit"):
                self.assertIn(title, found)
            self.assertTrue(found["Fe Железо"].description.endswith(" 26"))
            self.assertEqual(len(found), 108)  # 107 cells and Exit
            app = application()
            windows = [app.getChildAtIndex(i).name for i in range(app.childCount)]
            self.assertIn(MAIN_TITLE, windows)


if __name__ == "__main__":
    unittest.main()
