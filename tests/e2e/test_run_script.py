# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""./run.sh's start of the program in each session a user has: an X11
session (DISPLAY alone), where Exit ends it with status 0; a Wayland session
with XWayland (both), where it takes XWayland; one without (WAYLAND_DISPLAY
alone), where it starts natively; and none at all, where ./run.sh builds and
then ends with its one line and status 1. The set-up before is run.sh's own
on a Debian with everything installed, with the configure and build steps
stood in for and the program the build tree's."""

import os
import re
import stat
import subprocess
import tempfile
import unittest

from program import MAIN_TITLE, PROGRAM, RunningProgram
from wayland import Weston, client_toplevels
from xsession import XSession, end_group, wait_for

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir))
RUN_SH = os.path.join(SOURCE, "run.sh")
NO_DISPLAY = "No display: run ./run.sh from a desktop session, or without one as: xvfb-run -a ./run.sh\n"

# cmake, dpkg-query and apt-get as a Debian with every package installed
# answers; cmake and apt-get write down what they were asked.
STAND_INS = {
    "cmake": '#!/bin/sh\necho "$*" >>"{calls}/cmake"\n',
    "dpkg-query": '#!/bin/sh\necho "install ok installed"\n',
    "apt-get": '#!/bin/sh\necho "$*" >>"{calls}/apt-get"\nexit 1\n',
}


class RunScriptTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="kelvarion-run-sh-")
        self.addCleanup(subprocess.run, ["rm", "-rf", self.folder], check=False)
        self.bin = os.path.join(self.folder, "bin")
        self.build = os.path.join(self.folder, "build")
        os.makedirs(self.bin)
        os.makedirs(os.path.join(self.build, "app"))
        for name, text in STAND_INS.items():
            path = os.path.join(self.bin, name)
            with open(path, "w") as script:
                script.write(text.format(calls=self.folder))
            os.chmod(path, stat.S_IRWXU)
        # A tree configured before, so that run.sh configures it again as it is.
        open(os.path.join(self.build, "CMakeCache.txt"), "w").close()
        os.symlink(os.path.abspath(PROGRAM), os.path.join(self.build, "app", "kelvarion"))
        self.stderr = os.path.join(self.folder, "stderr")

    def environment(self, base, **more):
        """base's environment without what a session has not said, with the
        stand-ins first on PATH; Debian 13's os-release."""
        env = {key: value for key, value in base.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
        env.update(PATH=f"{self.bin}:{base.get('PATH', '/usr/bin:/bin')}", BUILD_DIR=self.build,
                   KELVARION_OS_RELEASE=os.path.join(SOURCE, "tests", "packaging", "os-release", "debian-13"), **more)
        return env

    def start(self, env):
        with open(self.stderr, "w") as stderr:
            process = subprocess.Popen(["bash", RUN_SH], env=env, stdout=subprocess.DEVNULL, stderr=stderr,
                                       start_new_session=True)
        self.addCleanup(end_group, process)
        return process

    def said(self):
        with open(self.stderr, errors="replace") as stderr:
            return stderr.read()

    def calls(self, program):
        try:
            with open(os.path.join(self.folder, program)) as calls:
                return calls.read().splitlines()
        except FileNotFoundError:
            return []

    def assert_built_then_started(self):
        self.assertEqual(self.calls("apt-get"), [], "run.sh asked apt-get with every package installed")
        builds = [call for call in self.calls("cmake") if call.startswith("--build ")]
        self.assertEqual(len(builds), 1, builds)
        self.assertRegex(builds[0], rf"^--build {re.escape(self.build)} --parallel [0-9]+ --target kelvarion$")

    def test_x11_session_starts_it_and_exit_ends_it(self):
        with XSession() as session:
            env = self.environment(session.env, DISPLAY=session.env["DISPLAY"])
            program = RunningProgram(session, command=["bash", RUN_SH], env=env)
            program.wait_for_main(timeout=60)
            self.assertEqual(program.exit(), 0)
        self.assert_built_then_started()

    def test_wayland_with_xwayland_takes_xwayland(self):
        with Weston(xwayland=True) as weston:
            env = self.environment(weston.env, DISPLAY=weston.env["DISPLAY"],
                                   WAYLAND_DISPLAY=weston.env["WAYLAND_DISPLAY"], WAYLAND_DEBUG="client")
            process = self.start(env)

            def on_xwayland():
                found = subprocess.run(["xdotool", "search", "--name", f"^{MAIN_TITLE}$"], env=env,
                                       capture_output=True, text=True, timeout=30).stdout.split()
                return found or process.poll() is not None

            wait_for(on_xwayland, timeout=60, interval=0.2, what="the main window on XWayland")
            self.assertIsNone(process.poll(), f"run.sh ended: {self.said()}")
            self.assertEqual(client_toplevels(self.said()), {}, "the program opened a native Wayland window too")
        self.assert_built_then_started()

    def test_wayland_without_xwayland_starts_natively(self):
        with Weston(xwayland=False) as weston:
            env = self.environment(weston.env, WAYLAND_DISPLAY=weston.env["WAYLAND_DISPLAY"], WAYLAND_DEBUG="client")
            process = self.start(env)

            def native():
                titles = [toplevel.get("title") for toplevel in client_toplevels(self.said()).values()]
                return MAIN_TITLE in titles or process.poll() is not None

            wait_for(native, timeout=60, interval=0.2, what="the main window as an xdg_toplevel")
            self.assertIsNone(process.poll(), f"run.sh ended: {self.said()[-2000:]}")
        self.assert_built_then_started()

    def test_no_display_builds_then_says_how_to_start_it(self):
        process = self.start(self.environment(os.environ))
        self.assertEqual(process.wait(timeout=120), 1)
        self.assertEqual(self.said(), NO_DISPLAY)
        self.assert_built_then_started()


if __name__ == "__main__":
    unittest.main()
