// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "elements/element_list.h"

#include <QMarginsF>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QWindow;

namespace kelvarion {

// Shows one element's name and melting temperature. It acts as a modal
// dialog without running one: it is shown and returns at once, modal to its
// owner alone, and it keeps the owner disabled from its showing until Close.
class Form1 : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize kClientSize{312, 169};
    static constexpr QRect kCloseGeometry{16, 123, 65, 33};

    // The owner is not the QObject parent: a child window would be disabled
    // together with its owner. The window system keeps it above the owner.
    explicit Form1(QWidget *owner);

    // The window that exists now, if any; a closing one no longer counts.
    static Form1 *current();
    // Whether an information window is open, so that its owner takes no input.
    static bool isOpen() { return current() != nullptr; }

    // Shows the window, its frame centred over the owner's on its first
    // showing, and disables the owner until Close; while open, activating the
    // owner activates this window instead.
    void showOverOwner();

    QLabel *lblChm = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtMt = nullptr;
    QPushButton *cmdClose = nullptr;

    const ElementList lstName = ElementList::names();
    const ElementList lstMT = ElementList::meltingTemperatures();
    const ElementList lstCapName = ElementList::titles();

public slots:
    void cmdClose_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLineEdit *createField(const QRect &geometry, const QString &objectName);

    void centreOverOwner();
    void placeOverOwner(const QMarginsF &frame);
    void takeBackActivation(QWindow *focus);
    void comeBackFromMinimised();
    void setOwnerTakesFocus(bool takes);

    QPointer<QWidget> m_owner;
    bool m_shown = false;
    bool m_closing = false;
};

} // namespace kelvarion
