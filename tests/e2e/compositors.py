# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""GNOME's and Plasma's compositors, mutter and kwin_wayland, nested in a
private Xvfb as a user would try them, for end-to-end tests. The program
gets the environment such a session gives it: WAYLAND_DISPLAY, DISPLAY
(the compositor's XWayland), XDG_SESSION_TYPE=wayland and
XDG_CURRENT_DESKTOP; no QT_QPA_PLATFORM, so that it chooses.

Input goes in as a user's does: through the outer Xvfb, whose screen the
compositor's output fills from its corner, so that a point on the output is
the same point on that screen. What the program's X11 windows are and what
the compositor's X11 side says of them is read on XWayland's display."""

import glob
import os
import re
import shutil
import subprocess

from Xlib import X, display as xdisplay
from Xlib.protocol import display as xprotocol, event as xevent
from Xlib.support import unix_connect

from xsession import SCREEN, XSession, wait_for

# What each compositor is run as, the package it comes in, and the desktop
# name its session gives.
COMPOSITORS = {
    "mutter": ("mutter", "mutter", "GNOME"),
    "kwin_wayland": ("kwin_wayland", "kwin-wayland", "KDE"),
}
SOCKET = "kelvarion-e2e"


# The compositor's XWayland takes the first display number without a lock
# file and unlinks the socket file of that number before it makes its own;
# an Xvfb started with -displayfd leaves no lock file, so it would take the
# socket of another test's Xvfb. Its socket files go to a folder of its own
# (a mount namespace with its own /tmp/.X11-unix); clients reach it, and it
# its outer Xvfb, through the abstract sockets that both also listen on.
# The folder is mounted where no mount propagates to others: where any is
# shared, all are made private first (in a chroot, whose root is no mount,
# unshare itself could not), or nothing is mounted.
PRIVATE_SOCKET_FOLDER = [
    "unshare", "--mount", "--propagation", "unchanged", "sh", "-c",
    'if grep -q " shared:" /proc/self/mountinfo; then mount --make-rprivate / || exit 1; fi; '
    'mount -t tmpfs tmpfs /tmp/.X11-unix && exec "$@"', "sh"]


def private_socket_folder_possible():
    result = subprocess.run([*PRIVATE_SOCKET_FOLDER, "true"], capture_output=True, text=True, timeout=30)
    return result.returncode == 0, result.stderr.strip()


def compositor_installed(name):
    return shutil.which(COMPOSITORS[name][0]) is not None


def runnable_copy(program, folder):
    """program's path, or a copy of it in folder where this machine refuses
    to run it as installed: kwin_wayland has a file capability, which a
    container without that capability in its bounding set refuses with
    EPERM. A copy has none; the compositor needs none nested."""
    path = shutil.which(program)
    try:
        subprocess.run([path, "--version"], capture_output=True, timeout=30)
        return path
    except PermissionError:
        copy = os.path.join(folder, "bin", program)
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        shutil.copy(path, copy)  # without extended attributes, so without the capability
        return copy


def fresh_event_table():
    """python-xlib keeps the extensions' event codes in one table for all
    its connections (a class attribute), and fails on a server whose codes
    differ from the last one's: XWayland's differ from Xvfb's. Laid anew
    before each connection, with the last one closed."""
    xprotocol.Display.event_classes = xevent.event_class.copy()


class CompositorSession(XSession):
    """Xvfb with compositor (a key of COMPOSITORS) nested on it; the
    program's environment is the session's, natively on Wayland when
    native is true."""

    def __init__(self, compositor, native=False):
        super().__init__(window_manager=False)
        self.compositor = compositor
        self.native = native

    def _start(self):
        fresh_event_table()
        super()._start()  # the outer Xvfb, unmanaged
        self.manager = self.compositor  # for the messages of the shared helpers
        self.host_env = self.env
        program, _, desktop_name = COMPOSITORS[self.compositor]
        home = os.path.join(self.runtime, "home")
        os.makedirs(home)
        env = dict(self.host_env)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        # Its settings and caches stay in this desktop's folder, and GNOME's
        # settings in memory: nothing is written to the user's home.
        env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                    "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                    "GSETTINGS_BACKEND": "memory"})
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
            env.pop(name, None)
        session_env = os.path.join(self.runtime, "session.env")
        if self.compositor == "mutter":
            env["MUTTER_DEBUG_DUMMY_MODE_SPECS"] = f"{SCREEN[0]}x{SCREEN[1]}"
            command = [program, "--nested", "--wayland", f"--wayland-display={SOCKET}"]
        else:
            # Started by kwin once it and its XWayland run: the environment it
            # gives the session's programs.
            dump = f"sh -c 'env -0 > {session_env}.part && mv {session_env}.part {session_env}'"
            command = [runnable_copy(program, self.runtime), f"--x11-display={self.host_env['DISPLAY']}",
                       f"--width={SCREEN[0]}", f"--height={SCREEN[1]}", f"--socket={SOCKET}", "--xwayland",
                       "--no-lockscreen", "--no-global-shortcuts", dump]
        log = self.output(program)
        with log:
            process = subprocess.Popen([*PRIVATE_SOCKET_FOLDER, "dbus-run-session", "--", *command], env=env,
                                       start_new_session=True, stdout=log, stderr=log)
        self.processes.append(process)
        self.groups.append(process.pid)
        log_path = self.logs[-1]

        def said():
            with open(log_path, errors="replace") as f:
                return f.read()

        def ended():
            if process.poll() is not None:
                raise RuntimeError(f"{program} ended with {process.returncode}: {said()[-3000:]}")

        if self.compositor == "mutter":
            def xwayland():
                ended()
                found = re.search(r"Using public X11 display (:\d+)", said())
                auth = glob.glob(os.path.join(self.runtime, ".mutter-Xwaylandauth.*"))
                return found and auth and (found.group(1), auth[0])
            number, auth = wait_for(xwayland, timeout=60, interval=0.05, what=f"{program}'s XWayland")
        else:
            def xwayland():
                ended()
                if not os.path.exists(session_env):
                    return None
                with open(session_env) as f:
                    values = dict(v.split("=", 1) for v in f.read().split("\0") if "=" in v)
                return values["DISPLAY"], values.get("XAUTHORITY", "")
            number, auth = wait_for(xwayland, timeout=60, interval=0.05, what=f"{program}'s XWayland")
        wait_for(lambda: ended() or os.path.exists(os.path.join(self.runtime, SOCKET)), timeout=30,
                 what=f"{program}'s socket")

        # The session's environment, for the program and the tools that read
        # its X11 windows.
        self.env = dict(self.host_env)
        self.env.update({"DISPLAY": number, "WAYLAND_DISPLAY": SOCKET, "XDG_SESSION_TYPE": "wayland",
                         "XDG_CURRENT_DESKTOP": desktop_name})
        if auth:
            self.env["XAUTHORITY"] = auth
        else:
            self.env.pop("XAUTHORITY", None)
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
            self.env.pop(name, None)
        if self.native:
            self.env["QT_QPA_PLATFORM"] = "wayland"
        self.x.close()
        self.x = self._connect(number, auth)
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        # Its X11 side manages windows: the program's X11 windows get frames.
        self.wait_until_managing()
        self.run_on_host("xdotool", "mousemove", "--sync", str(SCREEN[0] - 1), str(SCREEN[1] - 1))
        return self

    @staticmethod
    def _connect(number, auth):
        fresh_event_table()
        saved = os.environ.get("XAUTHORITY")
        # python-xlib prefers a socket file of that number, which on this
        # side is a stale one if any: XWayland's is in its own folder.
        file_first = unix_connect.get_socket

        def abstract_first(dname, protocol, host, dno):
            try:
                sock = unix_connect._get_unix_socket(f"\0/tmp/.X11-unix/X{dno}")
                unix_connect._ensure_not_inheritable(sock)
                return sock
            except OSError:
                return file_first(dname, protocol, host, dno)
        try:
            if auth:
                os.environ["XAUTHORITY"] = auth
            unix_connect.get_socket = abstract_first
            return xdisplay.Display(number)
        finally:
            unix_connect.get_socket = file_first
            if saved is None:
                os.environ.pop("XAUTHORITY", None)
            else:
                os.environ["XAUTHORITY"] = saved

    def __exit__(self, *exc):
        super().__exit__(*exc)
        fresh_event_table()  # for the next connection to an Xvfb

    def _switch_keyboard(self):
        # On the outer Xvfb, before the compositor reads its keyboard.
        self.run("xdotool", "key", "shift")
        self.x.sync()

    def run_on_host(self, *args):
        result = subprocess.run(args, env=self.host_env, capture_output=True, text=True, timeout=30)
        if result.returncode != 0:
            raise RuntimeError(f"{args}: {result.stderr.strip()}")
        return result.stdout

    def click(self, x, y):
        """A click at (x, y) once XWayland has the pointer there: a window
        the program has just moved is drawn there, and takes the pointer
        there, only from one of the compositor's next frames on."""
        def pointer_there():
            # The compositor tells XWayland where the pointer is as it moves.
            self.run_on_host("xdotool", "mousemove", "--sync", str(x + 1), str(y))
            self.run_on_host("xdotool", "mousemove", "--sync", str(x), str(y))
            # mutter 43 may tell it the last motion only with the next one.
            where = self.root.query_pointer()
            return where.root_x in (x, x + 1) and where.root_y == y
        if not self.native and self.in_active_window(x, y):
            try:
                wait_for(pointer_there, interval=0.05, what=f"the pointer at {x}, {y} on XWayland's display")
            except AssertionError as error:
                where = self.root.query_pointer()
                raise AssertionError(f"{error}: it is at {where.root_x}, {where.root_y} in {where.child}; "
                                     f"on the outer display {self.run_on_host('xdotool', 'getmouselocation')}")
        self.run_on_host("xdotool", "click", "1")

    def in_active_window(self, x, y):
        """A click elsewhere, on a window disabled by a modal one, may never
        take the pointer (mutter 48 keeps it from XWayland there)."""
        active = self.active_window()
        if not active:
            return False
        ax, ay, aw, ah = self.geometry(active)
        return ax <= x < ax + aw and ay <= y < ay + ah

    def key(self, *keys):
        self.run_on_host("xdotool", "key", "--clearmodifiers", *keys)


class OnOneCompositor:
    """The set-up of a test case on a compositor of its own (the class's
    compositor, a key of COMPOSITORS); skipped, naming its package, where it
    is not installed."""
    compositor = None
    native = False

    def setUp(self):
        program, package, _ = COMPOSITORS[self.compositor]
        if not compositor_installed(self.compositor):
            self.skipTest(f"{program} is not installed (Debian package {package})")
        possible, why = private_socket_folder_possible()
        if not possible:
            self.skipTest(f"no mount namespace for {program}'s XWayland sockets: {why}")
        self.session = CompositorSession(self.compositor, native=self.native).__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)
