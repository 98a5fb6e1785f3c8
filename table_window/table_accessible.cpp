// SPDX-FileCopyrightText: 2027 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_window/table_accessible.h"

#include "table_window/frm_kelvarion_v01.h"

#include <utility>

namespace kelvarion {
namespace {

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    if (className == QLatin1String(frmKelvarionV01::staticMetaObject.className()))
        return new TableAccessible(static_cast<frmKelvarionV01 *>(object));
    return nullptr;
}

} // namespace

bool TableAccessible::s_tellingActivation = false;

TableAccessible::TableAccessible(frmKelvarionV01 *table)
    : QAccessibleWidget(table)
{
}

QAccessible::Role TableAccessible::role() const
{
    return s_tellingActivation ? QAccessible::Window : QAccessibleWidget::role();
}

void TableAccessible::tellActivation(frmKelvarionV01 *table)
{
    QAccessible::State active;
    active.active = true;
    QAccessibleStateChangeEvent activation(table, active);
    // The bridge reads the role while it is told, on this thread.
    const bool telling = std::exchange(s_tellingActivation, true);
    QAccessible::updateAccessibility(&activation);
    s_tellingActivation = telling;
}

void TableAccessible::installFactory()
{
    // Qt ignores a factory installed twice.
    QAccessible::installFactory(accessibleFor);
}

} // namespace kelvarion
