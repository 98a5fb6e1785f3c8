# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The installed desktop entry: the keys a launcher needs, named by the
application id, and its Exec line starting the installed program."""

import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest

from xsession import XSession
from program import RunningProgram

APP_ID = "example.kelvarion.kelvarion"
PREFIX = "/usr"


def read_entry(path):
    """Groups of a desktop entry file as {group: {key: value}}, in file order."""
    groups = {}
    group = None
    with open(path, encoding="utf-8") as entry:
        for line in entry:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            header = re.fullmatch(r"\[([^\[\]]+)\]", line)
            if header:
                group = groups.setdefault(header.group(1), {})
            elif group is not None and "=" in line:
                key, value = line.split("=", 1)
                group[key.strip()] = value.strip()
    return groups


def exec_arguments(value):
    """The argument vector of an Exec value, its field codes dropped."""
    escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
    value = re.sub(r"\\(.)", lambda m: escapes.get(m.group(1), "\\" + m.group(1)), value)
    arguments, current, quoted, started = [], "", False, False
    i = 0
    while i < len(value):
        c = value[i]
        if quoted:
            if c == "\\" and i + 1 < len(value) and value[i + 1] in '"`$\\':
                current += value[i + 1]
                i += 1
            elif c == '"':
                quoted = False
            else:
                current += c
        elif c == '"':
            quoted = started = True
        elif c == " ":
            if started:
                arguments.append(current)
            current, started = "", False
        elif c == "%" and i + 1 < len(value):
            if value[i + 1] == "%":
                current += "%"
                started = True
            i += 1  # %f, %U, %i, ...: nothing to open, so nothing to pass
        else:
            current += c
            started = True
        i += 1
    if quoted:
        raise ValueError(f"unterminated quote in Exec={value}")
    if started:
        arguments.append(current)
    return arguments


def png_size(path):
    with open(path, "rb") as png:
        head = png.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


class DesktopEntryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.stage = tempfile.mkdtemp(prefix="kelvarion-entry-")
        env = dict(os.environ, DESTDIR=cls.stage)
        subprocess.run(["cmake", "--install", os.environ["KELVARION_BUILD_DIR"], "--prefix", PREFIX],
                       env=env, check=True, stdout=subprocess.DEVNULL, timeout=120)
        cls.root = cls.stage + PREFIX
        cls.applications = os.path.join(cls.root, "share", "applications")
        cls.path = os.path.join(cls.applications, APP_ID + ".desktop")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.stage, ignore_errors=True)

    def entry(self):
        groups = read_entry(self.path)
        self.assertEqual(next(iter(groups), None), "Desktop Entry", "the first group")
        return groups["Desktop Entry"]

    def test_named_by_the_application_id(self):
        self.assertEqual(os.listdir(self.applications), [APP_ID + ".desktop"])

    def test_keys_that_launching_needs(self):
        entry = self.entry()
        for key, expected in (("Type", "Application"), ("Name", "Kelvarion"), ("Icon", APP_ID)):
            with self.subTest(key=key):
                self.assertEqual(entry.get(key), expected)
        with self.subTest(key="Exec"):
            self.assertTrue(entry.get("Exec"), "no Exec line")
            self.assertTrue(exec_arguments(entry["Exec"]), "Exec names no program")
        # Launchers leave out entries that are hidden, and run in a terminal those that ask.
        for key in ("Hidden", "NoDisplay", "Terminal"):
            with self.subTest(key=key):
                self.assertEqual(entry.get(key, "false"), "false")

    def test_icon_is_in_hicolor(self):
        icon = self.entry().get("Icon", "")
        self.assertNotIn("/", icon, "a theme icon is named, not a path")
        theme = os.path.join(self.root, "share", "icons", "hicolor")
        found = {}
        for size in sorted(os.listdir(theme)):
            path = os.path.join(theme, size, "apps", icon + ".png")
            if os.path.exists(path):
                found[size] = png_size(path)
        # 48 x 48 is the size every theme falls back to.
        self.assertIn("48x48", found, f"{icon}.png in hicolor: {sorted(found)}")
        for size, pixels in found.items():
            with self.subTest(size=size):
                self.assertEqual(f"{pixels[0]}x{pixels[1]}" if pixels else None, size)

    def test_exec_line_starts_the_program(self):
        entry = self.entry()
        arguments = exec_arguments(entry.get("Exec", ""))
        self.assertTrue(arguments, "no Exec line")
        bin_dir = os.path.join(self.root, "bin")
        program = arguments[0]
        if os.path.isabs(program):
            program = self.stage + program
        else:
            program = shutil.which(program, path=bin_dir)
        self.assertTrue(program and os.access(program, os.X_OK), f"Exec={entry['Exec']}: not in {bin_dir}")

        # No window manager: what is tested is the start, and a bare server
        # maps the window at once.
        with XSession(window_manager=False) as session:
            env = dict(session.env, PATH=bin_dir + os.pathsep + os.environ.get("PATH", ""))
            started = RunningProgram(session, command=[program, *arguments[1:]], env=env)
            window = started.wait_for_main(timeout=30, active=False)
            process = started.process
            # Launchers match the window to its entry by its class.
            wm_class = entry.get("StartupWMClass")
            if wm_class:
                self.assertIn(wm_class, session.window(window).get_wm_class())
            self.assertIsNone(process.poll(), "the program ended")


if __name__ == "__main__":
    unittest.main()
