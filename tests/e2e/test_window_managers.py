# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A short visit to the program under each window manager that is installed:
open an element, click the disabled table, the keyboard, Close, Exit, and
where the frames are."""

import unittest

from xsession import one_test_case_per_manager
from shared_cases import VisitMixin


# Managers under which the visit failed now and then on correct code, run
# beside other work: awesome (the keyboard back with the information window
# after a click on the table), fluxbox (the information window's frame 2 px
# off the table's centre on Debian 13). Skipped by name until each is mended
# or told apart.
VISIT_NOT_YET_HELD = {"awesome", "fluxbox"}


class ManagerVisitMixin(VisitMixin):
    def setUp(self):
        if self.manager in VISIT_NOT_YET_HELD:
            self.skipTest(f"{self.manager}: the visit is not yet reliable under it on a busy machine, and is not run")
        super().setUp()


one_test_case_per_manager(ManagerVisitMixin, "Test", globals())


if __name__ == "__main__":
    unittest.main()
