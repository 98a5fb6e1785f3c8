// SPDX-FileCopyrightText: 2027 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

namespace kelvarion {

class frmKelvarionV01;

// The table as screen readers see it: a filler, as any plain window is, so
// that Orca says its title alone. Qt's AT-SPI bridge passes on an activation
// the program tells itself only from a frame, so while the table tells its
// own it is one.
class TableAccessible : public QAccessibleWidget
{
public:
    explicit TableAccessible(frmKelvarionV01 *table);

    QAccessible::Role role() const override;

    // Tells readers that table is the active window, as Qt does when it is
    // activated.
    static void tellActivation(frmKelvarionV01 *table);

    // Before the first query for the table's interface, which Qt keeps.
    static void installFactory();

private:
    static bool s_tellingActivation;
};

} // namespace kelvarion
