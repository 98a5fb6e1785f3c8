// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace kelvarion {

// Gives screen readers the information window as a dialog and its fields
// through ReadOnlyFieldAccessible. Called before any of those widgets exists
// (a widget asked for its interface before would keep Qt's own); calling it
// again does nothing.
void installAccessibleFactory();

} // namespace kelvarion
