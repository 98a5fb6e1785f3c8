// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info_window/accessible_factory.h"

#include "info_window/form1.h"
#include "info_window/read_only_field.h"
#include "info_window/read_only_field_accessible.h"

#include <QAccessibleWidget>

namespace kelvarion {
namespace {

QAccessibleInterface *accessibleFor(const QString &className, QObject *object)
{
    // Without a role of its own the window is a filler, and Orca 43 names it
    // only when it opens from a click of the pointer, not from its own
    // commands (flat review).
    if (className == QLatin1String(Form1::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<Form1 *>(object), QAccessible::Dialog);
    if (className == QLatin1String(ReadOnlyField::staticMetaObject.className()))
        return new ReadOnlyFieldAccessible(static_cast<ReadOnlyField *>(object));
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    // Qt ignores a factory installed twice, and drops them all with the
    // application object.
    QAccessible::installFactory(accessibleFor);
}

} // namespace kelvarion
