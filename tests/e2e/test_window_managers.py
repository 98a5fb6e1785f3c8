# SPDX-FileCopyrightText: 2026 Kelvarion developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A short visit to the program under each window manager that is installed:
open an element, click the disabled table, the keyboard, Close, Exit, and
where the frames are."""

import unittest

from xsession import one_test_case_per_manager
from shared_cases import VisitMixin


one_test_case_per_manager(VisitMixin, "Test", globals())


if __name__ == "__main__":
    unittest.main()
