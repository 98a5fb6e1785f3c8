#pragma once

#include "elements/element_list.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvarion {

// Shows one element's name and melting temperature. It acts as a modal
// dialog without being one: it is modeless, and whoever opens it disables
// its owner until Close re-enables it.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    // The owner is not the QObject parent: a child window would be disabled
    // together with its owner. The window system keeps it above the owner.
    explicit Form1(QWidget *owner);
    ~Form1() override;

    // The window that exists now, if any; a closing one no longer counts.
    static Form1 *current();

    QWidget *owner() const { return m_owner; }

    QLabel *lblChm = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtMt = nullptr;
    QPushButton *cmdClose = nullptr;

    const ElementList lstName = ElementList::names();
    const ElementList lstMT = ElementList::meltingTemperatures();
    const ElementList lstCapName = ElementList::captionNames();

public slots:
    void cmdClose_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QLineEdit *createField(const QRect &geometry, const QString &objectName);

    QPointer<QWidget> m_owner;
    bool m_closing = false;
};

} // namespace kelvarion
