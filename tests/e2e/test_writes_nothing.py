# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program, traced by strace through a click, Close and Exit, opens
no file for writing and no internet socket; the platform's runtime directory
is the only place it may write. It makes its font set itself: it reads none
of fontconfig's configuration files and writes no cache of the fonts."""

import os
import re
import tempfile
import unittest

from xsession import XSession
from program import PROGRAM, RunningProgram

WRITE_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND")
CALL = re.compile(r'^\d+\s+(?P<call>\w+)\((?P<args>.*)\)\s+=\s+(?P<result>-?\d+)')


class WritesNothingTest(unittest.TestCase):
    def test_one_click_close_and_exit_write_nothing(self):
        with tempfile.TemporaryDirectory(prefix="kelvarion-home-") as home, XSession() as session:
            session.env["HOME"] = home
            session.env.pop("XDG_CACHE_HOME", None)
            session.env.pop("XDG_CONFIG_HOME", None)
            # LeakSanitizer cannot run under ptrace; the sanitizer build's other tests check leaks.
            if "ASAN_OPTIONS" in session.env:
                session.env["ASAN_OPTIONS"] += ":detect_leaks=0"
            log = os.path.join(home, "strace.log")
            # strace's own pid is not the program's: its windows are found by class.
            program = RunningProgram(session, by_class=True, command=[
                "strace", "-f", "-qq", "-o", log,
                "-e", "trace=open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,"
                      "renameat2,unlink,unlinkat,truncate,socket,connect",
                PROGRAM])
            program.wait_for_main(timeout=30)
            program.close(program.open(26))
            self.assertEqual(program.exit(), 0)

            allowed = (session.runtime, "/dev/")
            writes, sockets, configuration = [], [], []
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
                    paths = re.findall(r'"([^"]*)"', args)
                    if call.startswith("open") and any(path.startswith("/etc/fonts/") for path in paths):
                        configuration.append(line.strip())
                    if call.startswith("open") and not any(flag in args for flag in WRITE_FLAGS):
                        continue
                    if not any(path.startswith(allowed) for path in paths):
                        writes.append(line.strip())
            self.assertEqual(writes, [], "files opened for writing")
            self.assertEqual(sockets, [], "internet sockets")
            self.assertEqual(configuration, [], "fontconfig's configuration files read")


if __name__ == "__main__":
    unittest.main()
