# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a program sends over AT-SPI, heard by a listener of the test's own:
the windows it activates and the controls it focuses, as any screen reader
would hear them, so that what Orca misses can be told from what the program
never sent.

    with AtspiEvents(env) as events:   # env: the session's, as Orca's
        ...
        events.activated(pid, title), events.focused(pid, name)

The listener is this file run in a process of its own, which prints each
event as a line of JSON; pyatspi's loop would otherwise take the test's
thread."""

import json
import subprocess
import sys
import threading
import time

LISTENED = ("window:activate", "object:state-changed:focused")


class AtspiEvents:
    def __init__(self, env):
        self.env = env
        self.events = []
        self.changed = threading.Condition()
        self.process = None

    def __enter__(self):
        self.process = subprocess.Popen([sys.executable, __file__], env=self.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.ready = False
        threading.Thread(target=self._read, daemon=True).start()
        deadline = time.monotonic() + 60
        with self.changed:
            while not self.ready:
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    self.__exit__(None, None, None)
                    raise AssertionError("the test's AT-SPI listener did not start")
                self.changed.wait(left)
        return self

    def _read(self):
        for line in self.process.stdout:
            with self.changed:
                if line.strip() == "ready":
                    self.ready = True
                else:
                    self.events.append(json.loads(line))
                self.changed.notify_all()

    def __exit__(self, *exc):
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def mark(self):
        """Where the events heard from now on begin."""
        with self.changed:
            return len(self.events)

    def of(self, pid, since=0):
        with self.changed:
            return [event for event in self.events[since:] if event["pid"] == pid]

    def activated(self, pid, title, since=0):
        """pid's window titled title was told active (after the mark since)."""
        return any(e["type"] == "window:activate" and e["name"] == title for e in self.of(pid, since))

    def focused(self, pid, name, since=0):
        """pid's control named name was told focused (after the mark since)."""
        return any(e["type"].startswith("object:state-changed:focused") and e["detail1"] == 1 and e["name"] == name
                   for e in self.of(pid, since))

    def described(self, pid):
        """What pid sent, as a line each."""
        return [f"{e['type']} {e['role']} {e['name']!r}" for e in self.of(pid)] or ["nothing"]


def _listen():
    import pyatspi

    def heard(event):
        try:
            source = event.source
            line = {"type": event.type, "detail1": event.detail1, "name": source.name,
                    "role": source.getRoleName(), "pid": source.get_process_id()}
        except Exception:  # gone before it was read
            return
        print(json.dumps(line), flush=True)

    pyatspi.Registry.registerEventListener(heard, *LISTENED)
    print("ready", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    _listen()
