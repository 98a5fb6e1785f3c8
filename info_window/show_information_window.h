// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

class QWidget;

namespace kelvarion {

// Fills the information window with element Number, creating the window if
// there is none, and shows it over owner, which takes no input until Close.
// Returns as soon as the window is shown.
void showInformationWindow(QWidget *owner, qint16 Number);

} // namespace kelvarion
