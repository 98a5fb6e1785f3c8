# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Started and ended on an X session without a session bus, the program leaves
no process behind (libdbus would autolaunch a bus daemon that outlives it)."""

import os
import unittest

from xsession import XSession
from program import RunningProgram


def processes_on(display):
    """Pids of the processes whose environment names display."""
    wanted = f"DISPLAY={display}".encode()
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/environ", "rb") as environ:
                if wanted in environ.read().split(b"\0"):
                    found.append(int(name))
        except OSError:
            pass
    return found


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "(gone)"


class LeavesNothingRunningTest(unittest.TestCase):
    def test_no_session_bus_and_nothing_left(self):
        with XSession() as session:
            session.env.pop("DBUS_SESSION_BUS_ADDRESS", None)
            self.assertFalse(os.path.exists(os.path.join(session.runtime, "bus")))
            ours = {process.pid for process in session.processes}
            self.assertEqual([command_line(p) for p in processes_on(session.env["DISPLAY"]) if p not in ours],
                             [], "running before the start")

            program = RunningProgram(session)
            program.wait_for_main()
            program.close(program.open(26))
            self.assertEqual(program.exit(), 0)

            left = [command_line(p) for p in processes_on(session.env["DISPLAY"]) if p not in ours]
            self.assertEqual(left, [], "left running after the program ended")


if __name__ == "__main__":
    unittest.main()
