// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QIcon>

namespace kelvarion {

QIcon programIcon();

// The 8.25 pt sans-serif dialog face with Cyrillic glyphs, and its bold cut.
QFont dialogFont();
QFont boldDialogFont();

// The same size in a narrow face, for texts that would not fit the dialog face.
QFont narrowDialogFont();

} // namespace kelvarion
