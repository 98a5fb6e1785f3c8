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

import fcntl
import glob
import json
import os
import pwd
import re
import shlex
import shutil
import subprocess
import tempfile
import unittest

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


# wlroots' compositors, run headless with the configuration their packages
# ship: what each is run as, and its package.
WLROOTS = {
    "sway": ("sway", "sway"),
    "labwc": ("labwc", "labwc"),
}
# The user they run as where the tests run as root: sway refuses root.
COMPOSITOR_USER = "kelvarion-test"


def compositor_user():
    """The user the compositor runs as, made where missing; None where the
    tests run as a user already, which it runs as then."""
    if os.getuid() != 0:
        return None
    # Tests running side by side would otherwise make it at once, and one
    # could read the user while the other's useradd is still writing it.
    with open(os.path.join(tempfile.gettempdir(), "kelvarion-compositor-user.lock"), "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            return pwd.getpwnam(COMPOSITOR_USER)
        except KeyError:
            made = subprocess.run(["useradd", "--system", "--no-create-home", "--home-dir", "/nonexistent",
                                   "--shell", "/usr/sbin/nologin", COMPOSITOR_USER],
                                  capture_output=True, text=True, timeout=60)
            try:
                return pwd.getpwnam(COMPOSITOR_USER)
            except KeyError:
                raise RuntimeError(f"cannot make the user {COMPOSITOR_USER}: {made.stderr.strip()}") from None


class WlrootsSession(XSession):
    """compositor (a key of WLROOTS) on wlroots' headless backend with no
    input device, with a home and a runtime folder of its own, as
    COMPOSITOR_USER where the tests run as root. The program and the tools
    run as the test's user: the compositor's XWayland lets that user in (its
    first client, started by the compositor, says so with xhost), and the
    Wayland socket is named by its path. XWayland's display takes xdotool's
    input (XTEST) there, and the compositor learns nothing of it; natively
    nothing reaches the program but through AT-SPI."""

    def __init__(self, compositor, native=False):
        super().__init__(window_manager=False)
        self.compositor = self.manager = compositor
        self.native = native
        self.user = compositor_user()
        self.compositor_runtime = tempfile.mkdtemp(prefix="kelvarion-wlroots-")  # mode 0700

    def as_compositor_user(self, *args):
        if not self.user:
            return list(args)
        return ["setpriv", f"--reuid={self.user.pw_uid}", f"--regid={self.user.pw_gid}", "--init-groups", *args]

    def _start(self):
        fresh_event_table()
        program = WLROOTS[self.compositor][0]
        home = os.path.join(self.compositor_runtime, "home")
        os.makedirs(home)
        if self.user:
            for folder in (self.compositor_runtime, home):
                os.chown(folder, self.user.pw_uid, self.user.pw_gid)
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home, "LANG": "C.UTF-8",
               "XDG_RUNTIME_DIR": self.compositor_runtime, "WLR_BACKENDS": "headless",
               "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        session_env = os.path.join(self.compositor_runtime, "session.env")
        test_user = pwd.getpwuid(os.getuid()).pw_name
        # Run by the compositor as its first X11 client, with the environment
        # it gives the session's programs.
        first_client = (f"xhost +si:localuser:{test_user} >/dev/null && "
                        f"env -0 > {session_env}.part && mv {session_env}.part {session_env}")
        command = [program]
        if self.compositor == "labwc":
            command += ["--startup", f"sh -c {shlex.quote(first_client)}"]
        log = self.output(program)
        with log:
            process = subprocess.Popen(self.as_compositor_user("dbus-run-session", "--", *command), env=env,
                                       cwd="/", start_new_session=True, stdout=log, stderr=log)
        self.processes.append(process)
        self.groups.append(process.pid)
        log_path = self.logs[-1]

        def ended():
            if process.poll() is not None:
                with open(log_path, errors="replace") as f:
                    raise RuntimeError(f"{program} ended with {process.returncode}: {f.read()[-3000:]}")

        def no_display_left():
            # wlroots' XWayland tries display numbers 0 to 32 alone; where other
            # X servers on this machine hold them all, nothing could be checked.
            with open(log_path, errors="replace") as f:
                if "No display available in the first" in f.read():
                    raise unittest.SkipTest(f"{program}'s XWayland found no free X display: other X servers "
                                            "on this machine hold every number wlroots tries (0 to 32)")

        def socket():
            ended()
            return next((name for name in os.listdir(self.compositor_runtime)
                         if name.startswith("wayland-") and not name.endswith(".lock")), None)
        socket_name = wait_for(socket, timeout=60, interval=0.05, what=f"{program}'s socket")
        if self.compositor == "sway":
            self.swaysock = wait_for(lambda: ended() or next(iter(glob.glob(
                os.path.join(self.compositor_runtime, "sway-ipc.*.sock"))), None), timeout=30,
                what="sway's IPC socket")
            self.swaymsg("exec", first_client)

        def session_values():
            ended()
            no_display_left()
            if not os.path.exists(session_env):
                return None
            with open(session_env) as f:
                return dict(v.split("=", 1) for v in f.read().split("\0") if "=" in v)
        values = wait_for(session_values, timeout=60, interval=0.05, what=f"{program}'s XWayland")

        self.env = dict(os.environ)
        self.env.update({"DISPLAY": values["DISPLAY"],
                         "WAYLAND_DISPLAY": os.path.join(self.compositor_runtime, socket_name),
                         "XDG_RUNTIME_DIR": self.runtime, "XDG_SESSION_TYPE": "wayland",
                         "XDG_CURRENT_DESKTOP": values.get("XDG_CURRENT_DESKTOP", self.compositor)})
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_QPA_PLATFORMTHEME", "SESSION_MANAGER", "XAUTHORITY"):
            self.env.pop(name, None)
        if self.native:
            self.env["QT_QPA_PLATFORM"] = "wayland"
        self.env.setdefault("DBUS_SESSION_BUS_ADDRESS", "disabled:")
        self.x = xdisplay.Display(self.env["DISPLAY"])
        self.root = self.x.screen().root
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.screen = (self.x.screen().width_in_pixels, self.x.screen().height_in_pixels)
        self.wait_until_managing()
        self._switch_keyboard()
        return self

    def swaymsg(self, *args):
        result = subprocess.run(self.as_compositor_user("swaymsg", "--socket", self.swaysock, *args),
                                capture_output=True, text=True, timeout=30)
        if result.returncode != 0:
            raise RuntimeError(f"swaymsg {args}: {result.stdout.strip()} {result.stderr.strip()}")
        return json.loads(result.stdout)

    def sway_nodes(self):
        """sway's containers and workspaces, from its tree, each with the
        workspace it is on."""
        found = []

        def walk(node, workspace):
            if node.get("type") == "workspace":
                workspace = node
            found.append((node, workspace))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child, workspace)
        walk(self.swaymsg("-t", "get_tree"), None)
        return found

    def sway_node(self, window):
        """sway's container of an X11 window, and its workspace."""
        return next(((n, w) for n, w in self.sway_nodes() if n.get("window") == window), (None, None))

    def __exit__(self, *exc):
        super().__exit__(*exc)
        shutil.rmtree(self.compositor_runtime, ignore_errors=True)
        fresh_event_table()


class OnOneWlroots:
    """The set-up of a test case on a wlroots compositor of its own (the
    class's compositor, a key of WLROOTS); skipped, naming its package,
    where it is not installed."""
    compositor = None
    native = False

    def setUp(self):
        program, package = WLROOTS[self.compositor]
        if shutil.which(program) is None:
            self.skipTest(f"{program} is not installed (Debian package {package})")
        self.session = WlrootsSession(self.compositor, native=self.native).__enter__()
        self.addCleanup(self.session.__exit__, None, None, None)
