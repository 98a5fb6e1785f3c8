# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A short visit to the program under each window manager that is installed:
open an element, click the disabled table, the keyboard, Close, Exit, and
where the frames are."""

import unittest

from xsession import one_test_case_per_manager
from shared_cases import VisitMixin


def debian_release():
    """The major version of the Debian release running, or None."""
    try:
        with open("/etc/os-release", encoding="utf-8") as release:
            fields = dict(line.rstrip("\n").split("=", 1) for line in release if "=" in line)
    except OSError:
        return None
    version = fields.get("VERSION_ID", "").strip('"')
    return int(version) if fields.get("ID") == "debian" and version.isdigit() else None


# Off Debian 12, run beside other work, the visit failed now and then: under
# fluxbox the information window's frame was 2 px off the table's centre,
# under awesome the keyboard did not come back to the information window
# after a taskbar's activation of the table. On Debian 12 it holds under
# both. Skipped by name there until each is mended or told apart.
NOT_YET_HELD_OFF_DEBIAN_12 = {
    "fluxbox": "now and then the information window's frame is 2 px off the table's centre",
    "awesome": "now and then the keyboard does not come back to the information window after the table is "
               "activated",
}


def visit_not_yet_held(manager):
    release = debian_release()
    if manager in NOT_YET_HELD_OFF_DEBIAN_12 and release != 12:
        where = f"Debian {release}" if release else "this system"
        return f"{manager} on {where}: {NOT_YET_HELD_OFF_DEBIAN_12[manager]} (a fault not told apart yet)"
    return None


class ManagerVisitMixin(VisitMixin):
    def setUp(self):
        reason = visit_not_yet_held(self.manager)
        if reason:
            self.skipTest(reason)
        super().setUp()


one_test_case_per_manager(ManagerVisitMixin, "Test", globals())


if __name__ == "__main__":
    unittest.main()
