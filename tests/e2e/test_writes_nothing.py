# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program, traced by strace through a click, Close and Exit, opens
no file for writing and no internet socket. The font library's cache and the
platform's runtime directory are the only places it may write."""

import os
import re
import tempfile
import unittest

from desktop import Desktop, process_exited, wait_for
from program import MAIN_TITLE, PROGRAM

WRITE_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND")
CALL = re.compile(r'^\d+\s+(?P<call>\w+)\((?P<args>.*)\)\s+=\s+(?P<result>-?\d+)')


class WritesNothingTest(unittest.TestCase):
    def test_one_click_close_and_exit_write_nothing(self):
        with tempfile.TemporaryDirectory(prefix="kelvarion-home-") as home, Desktop() as desktop:
            desktop.env["HOME"] = home
            desktop.env.pop("XDG_CACHE_HOME", None)
            desktop.env.pop("XDG_CONFIG_HOME", None)
            # LeakSanitizer cannot run under ptrace; the sanitizer build's other tests check leaks.
            if "ASAN_OPTIONS" in desktop.env:
                desktop.env["ASAN_OPTIONS"] += ":detect_leaks=0"
            log = os.path.join(home, "strace.log")
            process = desktop.start("strace", "-f", "-qq", "-o", log,
                                    "-e", "trace=open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,"
                                          "renameat2,unlink,unlinkat,truncate,socket,connect",
                                    PROGRAM)
            # strace's own pid is not the program's: find the windows by class.
            main = wait_for(lambda: self.find_main(desktop), timeout=30, what="main window")
            wait_for(lambda: desktop.active_window() == main, what="main window active")
            desktop.open_close_and_exit(main, lambda: self.windows(desktop))
            self.assertEqual(process_exited(process), 0)

            allowed = (desktop.runtime, os.path.join(home, ".cache", "fontconfig"), "/dev/")
            writes, sockets = [], []
            with open(log) as trace:
                for line in trace:
                    match = CALL.match(line)
                    if not match or int(match["result"]) < 0:
                        continue
                    call, args = match["call"], match["args"]
                    if call == "socket":
                        if re.match(r"AF_INET6?\b", args):
                            sockets.append(line.strip())
                        continue
                    if call == "connect":
                        if "AF_INET" in args:
                            sockets.append(line.strip())
                        continue
                    if call.startswith("open") and not any(flag in args for flag in WRITE_FLAGS):
                        continue
                    paths = re.findall(r'"([^"]*)"', args)
                    if not any(path.startswith(allowed) for path in paths):
                        writes.append(line.strip())
            self.assertEqual(writes, [], "files opened for writing")
            self.assertEqual(sockets, [], "internet sockets")

    @staticmethod
    def windows(desktop):
        out = desktop.run("xdotool", "search", "--onlyvisible", "--class", "kelvarion", check=False)
        return [int(w) for w in out.split()]

    def find_main(self, desktop):
        return next((w for w in self.windows(desktop) if desktop.title(w) == MAIN_TITLE), None)


if __name__ == "__main__":
    unittest.main()
