"""A private X desktop for end-to-end tests: Xvfb, openbox and the program,
driven with xdotool and read with xprop and xclip."""

import os
import re
import shutil
import subprocess
import tempfile
import time

SCREEN = (1280, 1024)


def wait_for(predicate, timeout=10.0, interval=0.02, what="condition"):
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(interval)


class Desktop:
    """Xvfb on a free display with openbox managing it. The program is scaled
    by QT_SCALE_FACTOR, or with xft_dpi (144 for 150 %) by the Xft.dpi
    resource alone, as desktops set it, with no Qt variable."""

    def __init__(self, scale=1, window_manager=True, xft_dpi=None):
        self.scale = scale
        self.screen = (round(SCREEN[0] * scale), round(SCREEN[1] * scale))
        self.window_manager = window_manager
        self.xft_dpi = xft_dpi
        self.processes = []
        self.runtime = tempfile.mkdtemp(prefix="kelvarion-e2e-")

    def __enter__(self):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             f"{self.screen[0]}x{self.screen[1]}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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
        if self.window_manager:
            self.processes.append(subprocess.Popen(
                ["openbox", "--sm-disable"], env=self.env,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.run("xprop", "-root"),
                     what="openbox")
        return self

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def run(self, *args, check=True):
        result = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError(f"{args}: {result.stderr.strip()}")
        return result.stdout

    def start(self, program, *args, **kwargs):
        process = subprocess.Popen([program, *args], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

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

    def geometry(self, window):
        """Client area: (x, y, width, height) in device pixels."""
        out = self.run("xwininfo", "-id", str(window))
        value = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", out).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"),
                value("Width"), value("Height"))

    def prop(self, window, name):
        return self.run("xprop", "-id", str(window), name)

    def active_window(self):
        out = self.run("xdotool", "getactivewindow", check=False).strip()
        return int(out) if out else None

    # Input ---------------------------------------------------------------

    def click(self, x, y):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")

    def key(self, *keys):
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def clipboard(self):
        return self.run("xclip", "-o", "-selection", "clipboard", check=False)


def process_exited(process, timeout=10.0):
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        return None


def screenshot(desktop, window):
    """The window's client pixels as (width, height, rows of (r, g, b)) from xwd."""
    import struct
    data = subprocess.run(["xwd", "-silent", "-id", str(window)], env=desktop.env,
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
