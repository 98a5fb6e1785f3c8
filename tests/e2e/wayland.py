# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""weston (10 on Debian 12, 14 on Debian 13) on its headless backend for
end-to-end tests: no seat, so the program is driven through AT-SPI. Its
XWayland takes no XTEST events (they crash Xwayland 22.1.9 there): nothing
here sends any. And what a client asked of the compositor, read from its
WAYLAND_DEBUG=client log."""

import os
import re
import shutil
import subprocess
import tempfile

from xsession import end_group, wait_for

SOCKET = "kelvarion-e2e"

# An object in libwayland's log: "xdg_toplevel@16" in 1.21 (Debian 12),
# "xdg_toplevel#16" in 1.23 (Debian 13), which also names the queue before
# each line.
_OBJECT = r"{}[@#](\d+)"
_SENT = r"-> " + _OBJECT.format("xdg_toplevel") + r"\."


# What libwayland-client says as it aborts on a proxy released twice.
PROXY_RELEASED_TWICE = "wl_proxy_unref: Assertion `proxy->refcount > 0' failed"


def qt_wayland_version():
    """The (major, minor) of Qt's Wayland client as Debian installed it
    (qt6-wayland), or None."""
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "qt6-wayland"], capture_output=True, text=True,
                            timeout=30)
    found = re.match(r"(?:\d+:)?(\d+)\.(\d+)", result.stdout) if result.returncode == 0 else None
    return (int(found.group(1)), int(found.group(2))) if found else None


def client_toplevels(log):
    """The xdg_toplevels a client made, by object id: each with its title,
    parent (an id) and min and max size, as it last set them."""
    toplevels = {}
    new = r"{}\.get_toplevel\(new id {}\)".format(_OBJECT.format("xdg_surface"), _OBJECT.format("xdg_toplevel"))
    for _, toplevel in re.findall(new, log):
        toplevels[toplevel] = {}
    for toplevel, title in re.findall(_SENT + r'set_title\("([^"]*)"\)', log):
        toplevels.setdefault(toplevel, {})["title"] = title
    for toplevel, parent in re.findall(_SENT + r"set_parent\(" + _OBJECT.format("xdg_toplevel") + r"\)", log):
        toplevels.setdefault(toplevel, {})["parent"] = parent
    for kind in ("min", "max"):
        for toplevel, w, h in re.findall(_SENT + rf"set_{kind}_size\((\d+), (\d+)\)", log):
            toplevels.setdefault(toplevel, {})[kind] = (int(w), int(h))
    return toplevels


class Weston:
    def __init__(self, xwayland=False):
        self.xwayland = xwayland
        self.runtime = tempfile.mkdtemp(prefix="kelvarion-weston-")  # mode 0700
        self.log = os.path.join(self.runtime, "weston.log")
        self.process = None

    def __enter__(self):
        command = ["weston", "--backend=headless-backend.so", "--use-pixman", "--width=1280", "--height=1024",
                   f"--socket={SOCKET}", "--idle-time=0", "--no-config", "--debug", f"--log={self.log}"]
        if self.xwayland:
            command.append("--xwayland")
        self.env = dict(os.environ)
        for name in ("DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        self.env["XDG_RUNTIME_DIR"] = self.runtime
        # In a process group of its own, so that its clients and XWayland go with it.
        self.process = subprocess.Popen(command, env=self.env, start_new_session=True,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_for(lambda: os.path.exists(os.path.join(self.runtime, SOCKET)) or self.process.poll() is not None,
                     timeout=30, what="weston's socket")
            if self.process.poll() is not None:
                raise RuntimeError(f"weston ended: {self.read_log()}")
            self.env["WAYLAND_DISPLAY"] = SOCKET
            if self.xwayland:
                number = wait_for(lambda: re.search(r"xserver listening on display (:\d+)", self.read_log()),
                                  timeout=30, what="XWayland's display").group(1)
                self.env["DISPLAY"] = number
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def read_log(self):
        try:
            with open(self.log, errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def __exit__(self, *exc):
        if self.process:
            end_group(self.process, timeout=10)
        shutil.rmtree(self.runtime, ignore_errors=True)
