// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_window/element_cell.h"

#include "elements/element_list.h"
#include "elements/periodic_layout.h"

namespace kelvarion {

ElementCell::ElementCell(const ElementPlace &place, QWidget *parent)
    : QAbstractButton(parent)
    , m_number(place.number)
{
    setObjectName(QString::fromLatin1(place.cellName));
    setGeometry(place.cell);
    setFocusPolicy(Qt::NoFocus);
    // The main window maps the pointer to a cell by the device pixel it is
    // on, finer than a widget's whole logical pixels, and clicks it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing to draw: the cells stay out of the main window's repaints, which
    // would otherwise visit 107 widgets that paint nothing.
    setUpdatesEnabled(false);
    // Screen readers hear the title that the element's window will bear.
    setAccessibleName(ElementList::titles().at(qint16(m_number)));
    setAccessibleDescription(QStringLiteral("Порядковый номер %1").arg(m_number));
}

void ElementCell::paintEvent(QPaintEvent *)
{
    // The table picture beneath is the cell's whole look.
}

} // namespace kelvarion
