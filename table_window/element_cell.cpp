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
    // Nothing to draw: leaving the cells out of repaints halves what a repaint
    // of the main window costs.
    setUpdatesEnabled(false);
    // Screen readers hear the title that the element's window will bear.
    setAccessibleName(ElementList::captionNames().at(qint16(m_number)));
    setAccessibleDescription(QStringLiteral("Порядковый номер %1").arg(m_number));
}

void ElementCell::paintEvent(QPaintEvent *)
{
    // The table picture beneath is the cell's whole look.
}

} // namespace kelvarion
