# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The running program's accessible tree over AT-SPI, as a screen reader sees it.

Run inside a D-Bus session of its own (run_in_session.sh), which starts the
accessibility bus on demand."""

import json
import os
import re
import subprocess
import sys
import unittest

from atspi_driving import walk
from atspi_events import AtspiEvents
from xsession import XSession, wait_for
from program import MAIN_TITLE, RunningProgram

ELEMENT_BUTTONS = 108  # 107 cells and Exit


def application(pid):
    """The accessible application of process pid, or None."""
    import pyatspi

    registry = pyatspi.Registry.getDesktop(0)
    for i in range(registry.childCount):
        app = registry.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def push_buttons(pid):
    """The application's push buttons by name, once all of them are there."""
    import pyatspi

    app = application(pid)
    if app is None:
        return None
    found = {node.name: node for node in walk(app) if node.getRole() == pyatspi.ROLE_PUSH_BUTTON}
    return found if len(found) >= ELEMENT_BUTTONS else None


def print_tree(pid, timeout):
    """Prints, as JSON, the names of pid's windows and buttons as this
    process's session bus leads to them, or null where it never does."""
    try:
        buttons = wait_for(lambda: push_buttons(pid), timeout=timeout, interval=0.2, what="the buttons")
    except AssertionError:
        print(json.dumps(None))
        return
    app = application(pid)
    windows = [app.getChildAtIndex(i).name for i in range(app.childCount)]
    print(json.dumps({"windows": windows, "buttons": sorted(buttons)}))


class AccessibleTreeTest(unittest.TestCase):
    def test_every_cell_is_a_named_button(self):
        with XSession(window_manager=False) as session:
            session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            program = RunningProgram(session)
            program.wait_for_main(active=False)  # no manager to activate it
            process = program.process

            found = wait_for(lambda: push_buttons(process.pid), timeout=20, interval=0.2,
                             what=f"{ELEMENT_BUTTONS} buttons")
            for title in ("H Водород", "Fe Железо", "Rf Резерфордий", "Db Дубний",
                          "Sg Сиборгий", "Bh Борий", "Lr Лоуренсий", "Exit"):
                self.assertIn(title, found)
            self.assertTrue(found["Fe Железо"].description.endswith(" 26"))
            self.assertEqual(len(found), ELEMENT_BUTTONS)
            app = application(process.pid)
            windows = [app.getChildAtIndex(i).name for i in range(app.childCount)]
            self.assertIn(MAIN_TITLE, windows)

    def test_reached_through_the_session_bus_in_the_runtime_folder(self):
        # As on systemd desktops: the session bus is at $XDG_RUNTIME_DIR/bus,
        # and no variable names it. No display is handed to the bus either,
        # so that the accessibility bus is found through it alone.
        with XSession(window_manager=False) as session:
            socket = os.path.join(session.runtime, "bus")
            bus = session.start_session_bus(f"unix:path={socket}")
            self.assertTrue(os.path.exists(socket), f"the session bus at {bus} made no socket")
            session.env.pop("DBUS_SESSION_BUS_ADDRESS")
            session.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            program = RunningProgram(session)
            program.wait_for_main(active=False)
            process = program.process

            env = {name: value for name, value in session.env.items() if name != "DISPLAY"}
            env["DBUS_SESSION_BUS_ADDRESS"] = bus
            result = subprocess.run(
                [sys.executable, "-c", f"import test_accessibility as t; t.print_tree({process.pid}, 20)"],
                env=env, cwd=os.path.dirname(os.path.abspath(__file__)), capture_output=True, text=True,
                timeout=60)
            self.assertEqual(result.returncode, 0, result.stderr)
            tree = json.loads(result.stdout.strip().splitlines()[-1])
            self.assertIsNotNone(tree, "AT-SPI does not see the program")
            self.assertIn(MAIN_TITLE, tree["windows"])
            self.assertEqual(len(tree["buttons"]), ELEMENT_BUTTONS)
            self.assertIn("Fe Железо", tree["buttons"])


def qt_gui_version():
    """The (major, minor) of Qt's GUI library as Debian installed it
    (libqt6gui6), or None."""
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6gui6"], capture_output=True, text=True,
                            timeout=30)
    found = re.match(r"(?:\d+:)?(\d+)\.(\d+)", result.stdout) if result.returncode == 0 else None
    return (int(found.group(1)), int(found.group(2))) if found else None


def turn_accessibility_on(bus):
    """What a screen reader does as it starts: tells the accessibility bus's
    status that accessibility is wanted, which turns the toolkit's bridge on."""
    subprocess.run(["dbus-send", f"--bus={bus}", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                    "string:IsEnabled", "variant:boolean:true"],
                   check=True, capture_output=True, timeout=30)


# Qt 6.4 reads the status once, as it connects; Qt 6.8 follows it.
QT_FOLLOWS_THE_STATUS = (6, 8)


@unittest.skipIf((qt_gui_version() or (0, 0)) < QT_FOLLOWS_THE_STATUS,
                 f"Qt {'.'.join(map(str, qt_gui_version() or ('?',)))} reads only at start whether accessibility is on, "
                 f"not when a screen reader turns it on later (Qt 6.8 follows it)")
class ReaderTurnedOnLaterTest(unittest.TestCase):
    def test_window_and_focus_told_when_a_screen_reader_turns_on(self):
        # A user who starts the screen reader with the program already open:
        # the table was activated before anyone listened, and told to nobody.
        # The session's own bus, its GSettings in memory, so that no earlier
        # session's settings turn accessibility on.
        with XSession() as session:
            bus = session.start_session_bus(f"unix:path={os.path.join(session.runtime, 'bus')}",
                                            settings="memory")
            session.env["DBUS_SESSION_BUS_ADDRESS"] = bus
            program = RunningProgram(session)
            program.wait_for_main()
            pid = program.process.pid
            session.settle(program.main)
            # The reader: its listeners, which start the accessibility bus
            # (at-spi2-core 2.62 also turns accessibility on then), and
            # accessibility turned on, as Orca does.
            with AtspiEvents(session.env) as sent:
                turn_accessibility_on(bus)
                try:
                    wait_for(lambda: sent.activated(pid, MAIN_TITLE) and sent.focused(pid, "Exit"),
                             timeout=30, interval=0.1)
                except AssertionError:
                    self.fail("once a screen reader ran, the program did not tell its window active and Exit "
                              "focused; it sent:\n  " + "\n  ".join(sent.described(pid)))


if __name__ == "__main__":
    unittest.main()
