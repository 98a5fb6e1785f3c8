# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Orca, the screen reader, on a private X session, and what it says.

Orca writes every utterance to its debug file as SPEECH OUTPUT: '...', which
is what a user would hear; no speech server is needed. The debug file is a
pseudo-terminal here: Orca writes a file in blocks, a terminal line by line,
so that each utterance can be waited for as it is spoken.

Run inside a D-Bus session of its own (run_in_session.sh), started without
DISPLAY."""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import termios
import threading
import time
import unittest

# The text, then the voice it is spoken in, if any: '{...}' or '[{...}]'.
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)' ?(?:[\[{].*)?$")


def orca_major_version():
    """Orca's major version, or None where Orca is not installed."""
    if shutil.which("orca") is None:
        return None
    out = subprocess.run(["orca", "--version"], capture_output=True, text=True, timeout=60).stdout
    found = re.search(r"(\d+)\.\d+", out)
    return int(found.group(1)) if found else None


def others_running():
    """Orca runs once a user: a second one started beside it ends at once,
    and --replace would kill the first. The pids of those running now."""
    out = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True).stdout
    return [int(pid) for pid in out.split()]


class Orca:
    """Orca on session (an xsession.XSession).

    The session bus starts the accessibility bus on demand, and the bus hands
    its own environment on, without a display: the registry then synthesises
    no pointer events and grabs no keys, and Orca hears the keys from the
    program that has the focus. Where Orca clicks with the pointer (flat
    review's left click), it finds that the pointer did not move and presses
    the object through AT-SPI instead, as it does wherever a pointer click
    fails. With a registry on the display, Orca 43 waits for its pointer
    clicks from a few tenths of a second to half a minute, and says less when
    they land first."""

    def __init__(self, session):
        self.session = session
        self.home = tempfile.mkdtemp(prefix="kelvarion-orca-")
        self.lines = []
        self.changed = threading.Condition()
        self.process = None
        self.master = self.slave = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        if "DISPLAY" in os.environ or "WAYLAND_DISPLAY" in os.environ:
            raise RuntimeError("run without DISPLAY and WAYLAND_DISPLAY (env -u DISPLAY -u WAYLAND_DISPLAY ...): "
                               "the session bus hands them to the accessibility registry, whose clicks and key "
                               "grabs would then reach that display")
        if others_running():
            raise unittest.SkipTest("another Orca runs for this user, and Orca runs once a user; "
                                    "this test ends no Orca it did not start")
        env = dict(self.session.env)
        env.update({
            # Settings, caches and GSettings of its own, none of the user's.
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "GSETTINGS_BACKEND": "memory",
            # No speech server: none is started, and a running one is not used.
            "SPEECHD_CMD": "/bin/false",
            "SPEECHD_ADDRESS": "unix_socket:" + os.path.join(self.home, "no-speech-dispatcher"),
        })
        self.master, self.slave = os.openpty()
        attributes = termios.tcgetattr(self.slave)
        attributes[1] &= ~termios.OPOST  # no carriage returns added
        attributes[3] &= ~(termios.ECHO | termios.ICANON)
        termios.tcsetattr(self.slave, termios.TCSANOW, attributes)
        threading.Thread(target=self._read, daemon=True).start()
        # In a process group of its own, ended with what it started. Not a
        # session of its own: the debug terminal must not become Orca's own.
        self.process = subprocess.Popen(["orca", "--debug-file=" + os.ttyname(self.slave)], env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, process_group=0)
        try:
            self.wait_for("Screen reader on.", start=0, timeout=120)
        except AssertionError:
            if self.process.poll() is not None and others_running():
                raise unittest.SkipTest("another Orca started beside this one, and Orca runs once a user")
            raise

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                return
            *complete, pending = (pending + chunk).split(b"\n")
            with self.changed:
                self.lines.extend(line.decode("utf-8", "replace") for line in complete)
                self.changed.notify_all()

    def __exit__(self, *exc):
        if self.process is not None:
            try:
                os.killpg(self.process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                # Not reaped yet, so the group is still the one Orca leads.
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        for fd in (self.slave, self.master):
            if fd is not None:
                os.close(fd)
        shutil.rmtree(self.home, ignore_errors=True)
        keep = os.environ.get("KELVARION_ORCA_DEBUG")
        if keep:
            with open(keep, "a", encoding="utf-8") as out:
                out.writelines(line + "\n" for line in self.lines)

    # What Orca said ------------------------------------------------------

    def utterances(self):
        with self.changed:
            lines = list(self.lines)
        return [found.group(1) for found in map(UTTERANCE.search, lines) if found]

    def mark(self):
        """Where the next utterance will be: pass it to wait_for."""
        return len(self.utterances())

    def wait_for(self, *expected, start, timeout=30):
        """Waits until Orca has said each of expected, whole and in this order,
        from utterance start on; returns the index after the last of them.
        An expected text may be a callable that judges one utterance."""
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                heard = self.utterances()[start:]
                found = _find_in_order(heard, expected)
                if found is not None:
                    return start + found
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    said = "\n  ".join(repr(u) for u in heard) or "nothing"
                    ended = "" if self.process.poll() is None else f" (Orca ended, {self.process.returncode})"
                    raise AssertionError(f"Orca did not say {list(map(_shown, expected))}{ended}; "
                                         f"it said:\n  {said}")
                self.changed.wait(left)

    def wait_until_idle(self, timeout=30):
        """Waits until Orca has taken every event queued so far. Orca 48 takes
        them by priority, so that a caret event from the making of a window
        can wait behind the focus events of keys pressed after it, and then be
        taken for a move of the caret: a user who listens before pressing the
        next key gives Orca that time. Orca 43 takes them in the order they
        come and logs no queue; for it, waiting for what it says is enough.
        Every key pressed has also to be released first, as a user releases a
        key before pressing the next."""
        deadline = time.monotonic() + timeout
        with self.changed:
            while not _idle(self.lines):
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError("Orca did not take the events queued")
                self.changed.wait(left)

    def line_mark(self):
        """Where the next line of Orca's debug output will be."""
        with self.changed:
            return len(self.lines)

    def wait_for_line(self, beginning, start, timeout=30):
        """Waits until a line of Orca's debug output from line start on begins
        with beginning."""
        deadline = time.monotonic() + timeout
        with self.changed:
            while not any(line.startswith(beginning) for line in self.lines[start:]):
                left = deadline - time.monotonic()
                if left <= 0 or self.process.poll() is not None:
                    raise AssertionError(f"Orca wrote no line {beginning!r}")
                self.changed.wait(left)

    def next_utterance(self, start, timeout=30):
        """The first utterance from start on, once there is one."""
        end = self.wait_for(_anything, start=start, timeout=timeout)
        return self.utterances()[end - 1]


def _idle(lines):
    queued = taken = pressed = released = 0
    busy = False
    for line in lines:
        if line.startswith("KEYBOARD_EVENT:  type=ATSPI_KEY_PRESSED_EVENT"):
            pressed += 1
        elif line.startswith("KEYBOARD_EVENT:  type=ATSPI_KEY_RELEASED_EVENT"):
            released += 1
        elif "EVENT MANAGER: Queued " in line:
            queued += 1
        elif "EVENT MANAGER: Dequeued " in line and " priority: " in line:
            taken += 1
            busy = True
        elif line.startswith("^^^^^ FINISHED ") and "PRIORITY" in line:
            # "FINISHED PRIORITY-1 ..." (48), "FINISHED HIGH -PRIORITY ..." (51)
            busy = False
    # Orca 51 builds its flat review anew where an input event came between
    # two review keys; a release taken after the next key's press is one.
    return queued == taken and not busy and released >= pressed


def _anything(text):
    """anything"""
    return True


def _matches(expected, text):
    return expected(text) if callable(expected) else expected == text


def _shown(expected):
    return (expected.__doc__ or repr(expected)) if callable(expected) else expected


def _find_in_order(heard, expected):
    at = 0
    for wanted in expected:
        while at < len(heard) and not _matches(wanted, heard[at]):
            at += 1
        if at == len(heard):
            return None
        at += 1
    return at
