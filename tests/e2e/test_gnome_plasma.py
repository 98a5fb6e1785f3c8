# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as GNOME's and Plasma's Wayland sessions start it, under
mutter and kwin_wayland nested in Xvfb: through XWayland, the program's own
choice there, the checks the X11 managers get; natively
(QT_QPA_PLATFORM=wayland) what Qt and the compositor allow, driven through
AT-SPI; and the information window minimised with the table under
kwin_wayland, and brought back as a taskbar does.

Run inside a D-Bus session of its own for AT-SPI (run_in_session.sh)."""

import unittest

from compositor_cases import NativeMixin, XWaylandMixin
from compositors import OnOneCompositor
from shared_cases import MinimisedAndBackMixin, ProgramMixin


class MutterXWaylandTest(XWaylandMixin, unittest.TestCase):
    compositor = "mutter"


class KwinWaylandXWaylandTest(XWaylandMixin, unittest.TestCase):
    compositor = "kwin_wayland"


class KwinWaylandMinimisedTest(MinimisedAndBackMixin, OnOneCompositor, ProgramMixin, unittest.TestCase):
    compositor = "kwin_wayland"


class MutterNativeTest(NativeMixin, unittest.TestCase):
    compositor = "mutter"


class KwinWaylandNativeTest(NativeMixin, unittest.TestCase):
    compositor = "kwin_wayland"


if __name__ == "__main__":
    unittest.main()
