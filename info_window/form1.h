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
//
// The focus rules: five things keep the keyboard here while the window is
// open, none enough on every desktop alone; each one's own comment points
// back here.
// - WindowModal (the constructor): the toolkit keeps input from the owner,
//   and a manager that honours the modal hint sends an activation of the
//   owner (taskbar, Alt+Tab) on to this window. Shown by test_windows
//   activatingTheOwnerActivatesTheInformationWindow and e2e_information_window
//   test_keyboard_stays_with_the_information_window.
// - setEnabled(false) on the owner (showOverOwner): its clicks and keys do
//   nothing, on every platform, natively on Wayland too. Shown by
//   e2e_information_window test_disabled_main_window_ignores_clicks_and_close,
//   and natively by e2e_wayland, e2e_mutter and e2e_kwin_wayland.
// - WindowDoesNotAcceptFocus on the owner (setOwnerTakesFocus): a manager
//   that keeps the activation a click gives the disabled owner (kwin, on X11
//   and XWayland) then gives it none. Shown by test_windows
//   activatingTheOwnerActivatesTheInformationWindow, e2e_window_managers
//   (under each X11 manager installed) and e2e_kwin_wayland.
// - takeBackActivation: where the owner becomes active anyway (a manager
//   that activates it on a click, a taskbar's activation), this window is
//   raised and activated again. Shown by test_windows
//   activatingTheOwnerActivatesTheInformationWindow, e2e_information_window
//   test_keyboard_stays_with_the_information_window and e2e_window_managers.
// - declinesFocus (keepOnOneWorkspace, window_manager/workspaces.cpp): while
//   this window is on another workspace, the owner declines the focus a
//   manager offers it (WM_TAKE_FOCUS), which the toolkit would hand on here
//   and so undo the user's move (xfwm4 4.20). Shown by
//   test_window_placement_x11 and e2e_window_states
//   test_the_windows_move_between_workspaces_together.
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
