# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A private X session for end-to-end tests: Xvfb, a window manager and the
program, driven with xdotool and read with python3-xlib and xclip."""

import itertools
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import Xlib.error
from Xlib import X, Xatom, Xutil, display as xdisplay
from Xlib.protocol import event as xevent

SCREEN = (1280, 1024)

# _MOTIF_WM_HINTS: which of its fields are set, then the functions and the
# decorations a window asks for.
MWM_FUNCTIONS, MWM_DECORATIONS = 0x1, 0x2
MWM_FUNC_MOVE, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = 0x4, 0x8, 0x10, 0x20
MWM_DECOR_BORDER, MWM_DECOR_TITLE, MWM_DECOR_MENU, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x2, 0x8, 0x10, 0x20, 0x40

# The managers an X session can run: the program and its arguments as a
# desktop session starts it, and the Debian package it comes in. All but
# openbox run inside a D-Bus session of their own, each with a home of its
# own, so that it starts with its release's stock configuration, as a new
# user has it.
MANAGERS = {
    "openbox": ("openbox", ["--sm-disable"], "openbox"),
    "xfwm4": ("xfwm4", ["--compositor=off", "--sm-client-disable"], "xfwm4"),
    "kwin": ("kwin_x11", ["--replace"], "kwin-x11"),
    "mutter": ("mutter", ["--x11", "--replace"], "mutter"),
    "metacity": ("metacity", ["--replace"], "metacity"),
    "icewm": ("icewm", [], "icewm"),
    "marco": ("marco", ["--replace"], "marco"),
    "muffin": ("muffin", ["--x11", "--replace"], "muffin"),
    "fluxbox": ("fluxbox", [], "fluxbox"),
    "fvwm3": ("fvwm3", [], "fvwm3"),
    "awesome": ("awesome", [], "awesome"),
    "i3": ("i3", [], "i3-wm"),
}
# Managers whose stock configuration has a bar asking for a strut, and no
# work area: the bar comes a moment after the manager manages windows (i3
# starts i3bar), and a session starts once it is there, as a user's does.
WITH_BARS = {"awesome", "i3"}
# Debian's i3 configuration starts a wizard that asks for a configuration of
# the user's own, and holds the keyboard until answered: the stock one is
# taken without that line.
I3_CONFIG, I3_WIZARD = "/etc/i3/config", "exec i3-config-wizard"


def manager_installed(name):
    return shutil.which(MANAGERS[name][0]) is not None


def mutter_major():
    """The installed mutter's major version ("mutter 48.7"), 0 if unknown."""
    out = subprocess.run(["mutter", "--version"], capture_output=True, text=True, timeout=30).stdout
    words = out.split()
    return int(words[1].split(".")[0]) if len(words) > 1 and words[1].split(".")[0].isdigit() else 0


def fvwm3_version():
    """The installed fvwm3's (major, minor) ("fvwm3 1.0.6a"), (0, 0) if unknown."""
    out = subprocess.run(["fvwm3", "--version"], capture_output=True, text=True, timeout=30).stdout.split()
    parts = out[1].split(".") if len(out) > 1 else []
    return (int(parts[0]), int(parts[1])) if len(parts) > 1 and parts[0].isdigit() and parts[1].isdigit() else (0, 0)


def why_not_on_x11(name):
    """Why a manager installed here is not tested as an X11 manager, if so.
    mutter 48 (Debian 13) there, on a busy machine, now and then keeps a
    click it has grabbed from the window under the pointer (the program sees
    the pointer come and never the press), 5 runs in 80 beside 6 to 8 others;
    GNOME runs it as a Wayland compositor, which e2e_mutter holds."""
    if name == "mutter" and mutter_major() >= 48:
        return f"mutter {mutter_major()} as an X11 manager now and then loses a click it grabbed; e2e_mutter tests it as GNOME runs it"
    return None


class OnOneManager:
    """The set-up of a test case on an X session of its own, managed by the class's
    manager (one of MANAGERS); skipped, naming it, where it is not installed."""
    manager = None

    def setUp(self):
        if not manager_installed(self.manager):
            program, _, package = MANAGERS[self.manager]
            self.skipTest(f"{program} is not installed (Debian package {package})")
        if why := why_not_on_x11(self.manager):
            self.skipTest(why)
        self.session = XSession(manager=self.manager).__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)


def one_test_case_per_manager(mixin, suffix, namespace):
    """Adds to namespace (a test module's globals) a TestCase of mixin (an
    OnOneManager) for each manager of MANAGERS, named after it:
    Openbox<suffix>, Xfwm4<suffix>, ..."""
    for manager in MANAGERS:
        name = f"{manager.capitalize()}{suffix}"
        namespace[name] = type(name, (mixin, unittest.TestCase),
                               {"manager": manager, "__module__": namespace["__name__"]})


def wait_for(predicate, timeout=10.0, interval=0.02, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


def next_event(conn, deadline, what):
    """The next X event on conn, waiting on its socket until deadline."""
    while not conn.pending_events():
        left = deadline - time.monotonic()
        if left <= 0:
            raise AssertionError(f"timed out waiting for {what}")
        select.select([conn.fileno()], [], [], left)
        conn.pending_events()  # reads what arrived
    return conn.next_event()


class XSession:
    """Xvfb on a free display with a window manager managing it: openbox
    unless manager names another of MANAGERS, none when window_manager is
    false. The program is scaled by QT_SCALE_FACTOR, or with xft_dpi (144 for
    150 %) by the Xft.dpi resource alone, as desktops set it, with no Qt
    variable."""

    def __init__(self, scale=1, window_manager=True, manager="openbox", screen=None, xft_dpi=None):
        self.scale = scale
        # Device pixels: the same logical screen at every scale, unless given.
        self.screen = screen or (round(SCREEN[0] * scale), round(SCREEN[1] * scale))
        self.manager = manager if window_manager else None
        self.window_manager = window_manager
        self.xft_dpi = xft_dpi
        self.processes = []
        self.groups = []
        self.logs = []
        self.x = None
        self.connections = []
        self.tokens = itertools.count(1)
        self.runtime = tempfile.mkdtemp(prefix="kelvarion-e2e-")

    def __enter__(self):
        try:
            return self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise

    def _start(self):
        read_fd, write_fd = os.pipe()
        with self.output("Xvfb") as log:
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
                 f"{self.screen[0]}x{self.screen[1]}x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=log)
        os.close(write_fd)
        self.processes.append(xvfb)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = dict(os.environ)
        self.env.update({
            "DISPLAY": f":{number}",
            "XDG_RUNTIME_DIR": self.runtime,
            "QT_QPA_PLATFORM": "xcb",
            "QT_SCALE_FACTOR": str(self.scale),
        })
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME", "SESSION_MANAGER"):
            self.env.pop(name, None)
        if self.xft_dpi:
            for name in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                         "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY",
                         "QT_USE_PHYSICAL_DPI", "QT_FONT_DPI"):
                self.env.pop(name, None)
            subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {self.xft_dpi}\n", env=self.env,
                           text=True, check=True, timeout=30)
        # Without a session bus, libdbus would start one of its own that outlives the test.
        self.env.setdefault("DBUS_SESSION_BUS_ADDRESS", "disabled:")
        self.x = xdisplay.Display(self.env["DISPLAY"])
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        if self.manager:
            self._start_manager()
        self._switch_keyboard()
        return self

    def _switch_keyboard(self):
        """The first key that xdotool sends makes the server switch the core
        keyboard to its XTEST device, and tell every client so as a change
        of the keyboard mapping. A manager then grabs its key bindings anew
        (openbox), and a key it should have taken meanwhile reaches the
        focused window instead: the test's first alt+F4 went to the program
        now and then. A key that nothing is bound to is sent first, and the
        manager has handled the change before any test's key."""
        self.run("xdotool", "key", "shift")
        self.x.sync()
        if self.manager:
            self.sync_with_manager()

    def _start_manager(self):
        program, args, _ = MANAGERS[self.manager]
        command = [program, *args]
        env = dict(self.env)
        if self.manager != "openbox":
            command = ["dbus-run-session", "--", *command]
            env.pop("DBUS_SESSION_BUS_ADDRESS")
            env["HOME"] = os.path.join(self.runtime, "home")
            os.makedirs(env["HOME"])
            for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
                env.pop(name, None)
        if self.manager == "i3":
            config = os.path.join(self.runtime, "i3-config")
            with open(I3_CONFIG) as stock, open(config, "w") as taken:
                taken.writelines(line for line in stock if line.strip() != I3_WIZARD)
            command += ["-c", config]
        # In a process group of its own, so that the session bus goes with it.
        with self.output(program) as log:
            process = subprocess.Popen(command, env=env, start_new_session=True,
                                       stdout=subprocess.DEVNULL, stderr=log)
        self.processes.append(process)
        self.groups.append(process.pid)
        self.wait_until_managing()
        if self.manager in WITH_BARS:
            wait_for(lambda: any(self.struts()), timeout=30, what=f"{self.manager}'s bar")

    def wait_until_managing(self, timeout=60.0):
        """Returns once the manager manages new windows: a probe window that
        it has taken in (WM_STATE set) shows that it does."""
        wm_state = self.x.intern_atom("WM_STATE")
        deadline = time.monotonic() + timeout
        while True:
            probe = self.root.create_window(0, 0, 16, 16, 0, X.CopyFromParent,
                                            event_mask=X.PropertyChangeMask)
            probe.set_wm_name("kelvarion-e2e-probe")
            probe.map()
            self.x.flush()
            # A manager still starting may drop the map request: a probe not
            # taken in soon is replaced by a new one.
            attempt = min(deadline, time.monotonic() + 2.0)
            managed = False
            try:
                while not managed:
                    event = next_event(self.x, attempt, "probe window managed")
                    managed = (event.type == X.PropertyNotify and event.window == probe
                               and event.atom == wm_state and event.state == X.PropertyNewValue)
            except AssertionError:
                if time.monotonic() >= deadline:
                    raise AssertionError(f"{self.manager} manages no window")
            finally:
                probe.destroy()
                self.x.sync()
            if managed:
                return

    def __exit__(self, *exc):
        for conn in self.connections:
            conn.close()
        self.connections = []
        if self.x is not None:
            self.x.close()
            self.x = None
        for process in reversed(self.processes):
            if process.pid in self.groups:
                end_group(process)
            elif process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        # What the server, the manager and the programs said, for the log a
        # failing test leaves (ctest shows it with --output-on-failure).
        for path in self.logs:
            with open(path, errors="replace") as log:
                said = log.read().strip()
            if said:
                sys.stderr.write(f"--- {os.path.basename(path)}:\n{said}\n")
        shutil.rmtree(self.runtime, ignore_errors=True)

    def output(self, program):
        """A file in the runtime folder for what program writes to stderr."""
        path = os.path.join(self.runtime, f"{len(self.logs) + 1}-{os.path.basename(program)}.log")
        self.logs.append(path)
        return open(path, "wb")

    def settle(self, window):
        """Returns once the program owning window has handled every event
        that reached it before: it answers pings in order with its input
        (_NET_WM_PING), and the second answer follows whatever the first
        round of events made it do."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        ping = self.x.intern_atom("_NET_WM_PING")
        target = self.window(window)
        for token in (next(self.tokens), next(self.tokens)):
            event = xevent.ClientMessage(window=target, client_type=protocols,
                                         data=(32, [ping, token, window, 0, 0]))
            target.send_event(event, event_mask=0)
            self.x.flush()
            deadline = time.monotonic() + 30
            while True:
                reply = next_event(self.x, deadline, "the program's answer to a ping")
                if (reply.type == X.ClientMessage and reply.client_type == protocols
                        and reply.data[1][1] == token):
                    break

    def run(self, *args, check=True):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"{args}: {result.stderr.strip()}")
        return result.stdout

    def start(self, program, *args, **kwargs):
        with self.output(program) as log:
            process = subprocess.Popen([program, *args], env=self.env,
                                       stdout=subprocess.DEVNULL, stderr=log, **kwargs)
        self.processes.append(process)
        return process

    def start_session_bus(self, address, settings=None):
        """A session bus listening at address, with this desktop's runtime
        folder and no display, ended with its group (and what it started);
        returns the address it listens at. With settings="memory", what the
        bus starts keeps its GSettings in memory, apart from the user's."""
        env = {name: value for name, value in self.env.items()
               if name not in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")}
        if settings:
            env["GSETTINGS_BACKEND"] = settings
        with self.output("dbus-daemon") as log:
            process = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--address={address}",
                                        "--print-address=1"],
                                       env=env, start_new_session=True, stdout=subprocess.PIPE, stderr=log,
                                       text=True)
        self.processes.append(process)
        self.groups.append(process.pid)
        listening = process.stdout.readline().strip()  # printed once it listens
        process.stdout.close()
        if not listening:
            raise RuntimeError("dbus-daemon did not start")
        return listening

    # Windows -------------------------------------------------------------

    def windows_of(self, pid):
        out = self.run("xdotool", "search", "--onlyvisible", "--pid", str(pid), check=False)
        return [int(w) for w in out.split()]

    def title(self, window):
        result = subprocess.run(["xdotool", "getwindowname", str(window)], env=self.env,
                                capture_output=True, timeout=30)
        return result.stdout.decode("utf-8").rstrip("\n") if result.returncode == 0 else None

    def window_titled(self, pid, title, timeout=10.0):
        def find():
            for window in self.windows_of(pid):
                if self.title(window) == title:
                    return window
            return None
        return wait_for(find, timeout=timeout, what=f"window {title!r}")

    def titles_of(self, pid):
        return sorted(t for t in (self.title(w) for w in self.windows_of(pid)) if t is not None)

    def window(self, window):
        """The Xlib window of a window id."""
        return self.x.create_resource_object("window", window)

    def property(self, window, name, type=X.AnyPropertyType):
        """The values of a property of window, or None where it is not set."""
        prop = self.window(window).get_full_property(self.x.intern_atom(name), type)
        return None if prop is None else list(prop.value)

    def geometry(self, window):
        """Client area: (x, y, width, height) in device pixels."""
        target = self.window(window)
        size = target.get_geometry()
        origin = self.root.translate_coords(target, 0, 0)
        return (origin.x, origin.y, size.width, size.height)

    def frame_extents(self, window):
        """(left, right, top, bottom) that the manager put around window."""
        values = self.property(window, "_NET_FRAME_EXTENTS", Xatom.CARDINAL)
        return tuple(values) if values and len(values) == 4 else (0, 0, 0, 0)

    def frame(self, window):
        """The window with its frame: (x, y, width, height) in device pixels."""
        x, y, w, h = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def tells_frames(self):
        """The manager sets _NET_FRAME_EXTENTS (i3 does not)."""
        return self.atom("_NET_FRAME_EXTENTS") in (self.property(self.root.id, "_NET_SUPPORTED") or [])

    def wait_until_framed(self, window, what="window framed"):
        """Returns once the manager has told window's frame, where it tells
        frames at all."""
        if self.tells_frames():
            wait_for(lambda: self.frame_extents(window) != (0, 0, 0, 0), what=what)

    def work_area(self):
        """The screen less the panels: (x, y, width, height). Where the
        manager publishes no _NET_WORKAREA (awesome, i3), the screen less
        the struts that its bars ask for."""
        values = self.property(self.root.id, "_NET_WORKAREA", Xatom.CARDINAL)
        if values and len(values) >= 4:
            return tuple(values[:4])
        left, right, top, bottom = self.struts()
        return (left, top, self.screen[0] - left - right, self.screen[1] - top - bottom)

    def struts(self):
        """The largest strut (left, right, top, bottom) that a window asks
        for, among the root's children and theirs (i3 frames its bar)."""
        found = [0, 0, 0, 0]
        for child in self.root.query_tree().children:
            try:  # the window may go meanwhile
                for window in [child, *child.query_tree().children]:
                    values = (self.property(window.id, "_NET_WM_STRUT_PARTIAL", Xatom.CARDINAL)
                              or self.property(window.id, "_NET_WM_STRUT", Xatom.CARDINAL) or [])
                    for side, value in enumerate(values[:4]):
                        found[side] = max(found[side], value)
            except (Xlib.error.BadWindow, Xlib.error.BadDrawable):
                continue
        return tuple(found)

    def request_close(self, window):
        """Asks the window to close, as a manager's close command does."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        target = self.window(window)
        target.send_event(xevent.ClientMessage(
            window=target, client_type=protocols,
            data=(32, [self.x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0])), event_mask=0)
        self.x.flush()

    def keyboard_window(self):
        """The window that has the X input focus (the toolkit gives it to
        the top-level window itself)."""
        out = self.run("xdotool", "getwindowfocus", check=False).strip()
        return int(out) if out else None

    def active_window(self):
        out = self.run("xdotool", "getactivewindow", check=False).strip()
        return int(out) if out else None

    # What a taskbar, a pager or a window menu asks of the manager --------
    # (EWMH client messages, sent as a pager sends them), and the states the
    # manager then gives a window, read through the Xlib connection.

    ALL_WORKSPACES = 0xFFFFFFFF

    def atom(self, name):
        return self.x.intern_atom(name)

    def ask_manager(self, window, message, *data):
        target = self.window(window)
        event = xevent.ClientMessage(window=target, client_type=self.atom(message),
                                     data=(32, (list(data) + [0] * 5)[:5]))
        self.root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.x.flush()

    def ask_state(self, window, add, state):
        pager = 2
        self.ask_manager(window, "_NET_WM_STATE", 1 if add else 0, self.atom(state), 0, pager)

    def ask_workspace(self, window, workspace):
        pager = 2
        self.ask_manager(window, "_NET_WM_DESKTOP", workspace, pager)

    def ask_minimised(self, window):
        iconic = 3
        self.ask_manager(window, "WM_CHANGE_STATE", iconic)

    def ask_size(self, window, width, height):
        """A pager's resize (_NET_MOVERESIZE_WINDOW with width and height)."""
        width_height, pager = (1 << 10) | (1 << 11), 2 << 12
        self.ask_manager(window, "_NET_MOVERESIZE_WINDOW", width_height | pager, 0, 0, width, height)

    def switch_to_workspace(self, workspace):
        self.ask_manager(self.root.id, "_NET_CURRENT_DESKTOP", workspace, X.CurrentTime)

    def net_wm_state(self, window):
        return {self.x.get_atom_name(a) for a in self.property(window, "_NET_WM_STATE") or []}

    def wm_state(self, window):
        """1 normal, 3 iconic; None when withdrawn."""
        values = self.property(window, "WM_STATE", self.atom("WM_STATE")) or []
        return values[0] if values else None

    def viewable(self, window):
        return self.window(window).get_attributes().map_state == X.IsViewable

    def workspace_of(self, window):
        values = self.property(window, "_NET_WM_DESKTOP") or []
        return values[0] if values else None

    def current_workspace(self):
        values = self.property(self.root.id, "_NET_CURRENT_DESKTOP") or []
        return values[0] if values else 0

    def ensure_workspaces(self, count):
        values = self.property(self.root.id, "_NET_NUMBER_OF_DESKTOPS") or []
        if not values or values[0] < count:
            self.ask_manager(self.root.id, "_NET_NUMBER_OF_DESKTOPS", count)
            self.sync_with_manager()
            try:
                wait_for(lambda: (self.property(self.root.id, "_NET_NUMBER_OF_DESKTOPS") or [0])[0] >= count,
                         timeout=2, what=f"{count} workspaces")
            except AssertionError:
                # i3 makes its workspaces as the user goes to them.
                raise unittest.SkipTest(f"{self.manager} does not make {count} workspaces when asked") from None

    def sizes_of(self, window):
        """A function giving the sizes that window has been given from now on,
        read on a connection of its own: a size the program undoes at once
        shows there too."""
        conn = xdisplay.Display(self.env["DISPLAY"])
        self.connections.append(conn)
        conn.create_resource_object("window", window).change_attributes(event_mask=X.StructureNotifyMask)
        conn.sync()
        seen = set()

        def sizes():
            conn.sync()
            while conn.pending_events():
                event = conn.next_event()
                if event.type == X.ConfigureNotify and event.window.id == window:
                    seen.add((event.width, event.height))
            return seen
        return sizes

    def set_cardinals(self, window, name, values):
        self.window(window).change_property(self.atom(name), Xatom.CARDINAL, 32, values)
        self.x.sync()

    def motif_hints(self, window):
        return self.property(window, "_MOTIF_WM_HINTS") or []

    def sync_with_manager(self):
        """Returns once the manager has handled every request sent before:
        it reads its requests in order, and takes in a probe window mapped
        after them only then. The probe takes no input and asks not to be
        activated, so that the active window stays as it was."""
        wm_state = self.atom("WM_STATE")
        probe = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
        probe.set_wm_name("kelvarion-e2e-sync")
        probe.set_wm_hints(flags=Xutil.InputHint, input=0)
        probe.change_property(self.atom("_NET_WM_USER_TIME"), Xatom.CARDINAL, 32, [0])
        probe.map()
        self.x.flush()
        deadline = time.monotonic() + 30
        try:
            while True:
                event = next_event(self.x, deadline, "the manager to take in a probe window")
                if (event.type == X.PropertyNotify and event.window == probe and event.atom == wm_state
                        and event.state == X.PropertyNewValue):
                    return
        finally:
            probe.destroy()
            self.x.sync()

    # Input ---------------------------------------------------------------

    def click(self, x, y):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")

    def set_keyboard_layout(self, layout):
        """The server's keyboard with layout ("ru"), as a user picks one; the
        manager has taken in the new mapping before any key that follows,
        as after the first key of the session."""
        self.run("setxkbmap", "-layout", layout)
        self._switch_keyboard()

    def key(self, *keys):
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def clipboard(self):
        return self.run("xclip", "-o", "-selection", "clipboard", check=False)


def end_group(process, timeout=5.0):
    """Ends the process group that process leads, and what is left of it.
    The leader is reaped last: until then its pid, the group's id, cannot be
    given to another process, so the signals reach this group alone (pids
    wrap at /proc/sys/kernel/pid_max, often 32768, and side by side the
    tests start thousands of processes a minute)."""
    if process.returncode is not None:
        return  # reaped already: its id may name another group by now
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            pass
        deadline = time.monotonic() + timeout
        while (os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is None
               and time.monotonic() < deadline):
            time.sleep(0.02)
    process.wait()


def process_exited(process, timeout=30.0):
    """The exit status, or None when the process has not ended within
    timeout; then what each of its threads waits on goes to stderr, which
    a failing test shows."""
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        sys.stderr.write(f"--- pid {process.pid}, still running after {timeout} s:\n{threads_of(process.pid)}")
        return None


def threads_of(pid):
    """Each thread of pid: its name, state and kernel wait channel, and its
    kernel stack where this user may read it."""
    try:
        tasks = sorted(os.listdir(f"/proc/{pid}/task"), key=int)
    except OSError:
        return "ended meanwhile\n"
    lines = []
    for task in tasks:
        def read(name):
            try:
                with open(f"/proc/{pid}/task/{task}/{name}") as f:
                    return f.read().strip()
            except OSError:
                return ""
        state = read("stat").rpartition(")")[2].split()[:1]
        lines.append(f"thread {task} {read('comm')!r}: {' '.join(state)}, waits in {read('wchan') or '?'}")
        stack = read("stack")
        if stack:
            lines.extend("    " + line for line in stack.splitlines())
    return "\n".join(lines) + "\n"


def screenshot(session, window):
    """The window's client pixels as (width, height, rows of (r, g, b)) from xwd."""
    import struct
    data = subprocess.run(["xwd", "-silent", "-id", str(window)], env=session.env,
                          capture_output=True, timeout=30, check=True).stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    bits_per_pixel, bytes_per_line, ncolors = fields[11], fields[12], fields[19]
    byte_order = fields[7]
    if bits_per_pixel != 32:
        raise RuntimeError(f"unexpected xwd depth {bits_per_pixel}")
    offset = header_size + ncolors * 12
    fmt = "<" if byte_order == 0 else ">"
    rows = []
    for y in range(height):
        line = data[offset + y * bytes_per_line: offset + y * bytes_per_line + width * 4]
        pixels = struct.unpack(f"{fmt}{width}I", line)
        rows.append([((p >> 16) & 255, (p >> 8) & 255, p & 255) for p in pixels])
    return width, height, rows
