// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info_window/show_information_window.h"

#include "info_window/form1.h"

#include <QLineEdit>

namespace kelvarion {

// Copies one entry from the form's three parallel lists into its two fields and title, so Number
// must be a valid index in each.
void showInformationWindow(QWidget *owner, qint16 Number)
{
    Form1 *form = Form1::current();
    // A form that already exists is refilled, and owner is then not used here.
    if (!form)
        form = new Form1(owner);

    form->Text1->setText(form->lstName.at(Number));
    form->txtMt->setText(form->lstMT.at(Number));
    form->setWindowTitle(form->lstCapName.at(Number));
    form->showOverOwner();
}

} // namespace kelvarion
