/*
 * Fills the single information window with an element's texts, creating it if none is open, then
 * shows it and disables the owner. A window already open is reused where it stands: only a new one
 * is centred.
 */
#include "info_window/elements.h"

#include "info_window/form1.h"

#include <QLineEdit>

namespace kelvarion {
namespace {

void centreOver(QWidget *window, const QWidget *owner)
{
    QRect geometry(QPoint(), window->size());
    geometry.moveCenter(owner->geometry().center());
    window->setGeometry(geometry);
}

} // namespace

void Elements(QWidget *owner, qint16 Number)
{
    Form1 *form = Form1::current();
    const bool created = !form;
    if (created)
        form = new Form1(owner);

    form->Text1->setText(form->lstName.at(Number));
    form->txtMt->setText(form->lstMT.at(Number));
    form->setWindowTitle(form->lstCapName.at(Number));

    if (created && owner)
        centreOver(form, owner);
    form->show();
    if (owner)
        owner->setEnabled(false);
}

} // namespace kelvarion
