// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info_window/form1.h"

#include "assets/appearance.h"
#include "info_window/accessible_factory.h"
#include "info_window/read_only_field.h"
#include "placement/centring.h"
#include "placement/fixed_geometry.h"
#include "placement/placement_policy.h"
#include "window_manager/decoration_hints.h"
#include "window_manager/minimised_alone.h"
#include "window_manager/workspaces.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace kelvarion {
namespace {

constexpr QRect kChmLabelGeometry(9, 30, 132, 17);
constexpr QRect kNameFieldGeometry(177, 27, 113, 22);
constexpr QRect kTemperatureLabelGeometry(9, 66, 140, 17);
constexpr QRect kTemperatureFieldGeometry(177, 62, 113, 22);

QPointer<Form1> s_current;

} // namespace

Form1::Form1(QWidget *owner)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_owner(owner)
{
    installAccessibleFactory();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Information"));
    setFixedSize(kClientSize);
    setFont(dialogFont());

    lblChm = new QLabel(QStringLiteral("Химический  элемент"), this);
    lblChm->setObjectName(QStringLiteral("lblChm"));
    lblChm->setGeometry(kChmLabelGeometry);

    Text1 = createField(kNameFieldGeometry, QStringLiteral("Text1"));

    Label1 = new QLabel(QStringLiteral("Температура плавления, К"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(kTemperatureLabelGeometry);

    txtMt = createField(kTemperatureFieldGeometry, QStringLiteral("txtMt"));

    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(kCloseGeometry);
    // Enter presses the button while it has the focus, and only then.
    cmdClose->setAutoDefault(true);
    cmdClose->setAccessibleDescription(QStringLiteral("Закрыть окно и вернуться к таблице"));
    connect(cmdClose, &QPushButton::clicked, this, &Form1::cmdClose_Click);

    // The labels name the fields for screen readers.
    lblChm->setBuddy(Text1);
    Label1->setBuddy(txtMt);

    setTabOrder(Text1, cmdClose);
    setTabOrder(cmdClose, txtMt);
    setTabOrder(txtMt, Text1);
    Text1->setFocus();

    // Owned through the window system, so that it stays above the owner and the
    // window manager knows where it belongs (WM_TRANSIENT_FOR on X11). Modal
    // for the owner alone, so that the manager sends an activation of the
    // owner (taskbar, Alt+Tab) on to this window. A focus rule (form1.h).
    if (owner)
        setWindowModality(Qt::WindowModal);
    createWinId();
    if (QWindow *ownerWindow = owner ? owner->window()->windowHandle() : nullptr)
        windowHandle()->setTransientParent(ownerWindow);
    // A title and nothing else: a button or menu of the manager's own would
    // offer what the window does not do (minimise, shade, full screen).
    askForTitleOnly(windowHandle());
    keepFixedGeometry(windowHandle());
    // Minimised on its own it could be lost with the owner disabled. Watched
    // on the window, not the widget: the title bar that Qt draws itself on
    // Wayland minimises the window past this widget, and the state is gone
    // again at once.
    connect(windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
        if (state == Qt::WindowMinimized)
            QTimer::singleShot(0, this, &Form1::comeBackFromMinimised);
    });
    learnWhetherManagerAnswers(windowHandle());

    s_current = this;
}

Form1 *Form1::current()
{
    return s_current;
}

void Form1::showOverOwner()
{
    if (!m_shown && m_owner) {
        centreOverOwner();
        // Apart on two workspaces, the user would see a disabled table and
        // no window that enables it.
        keepOnOneWorkspace(windowHandle(), m_owner->window()->windowHandle(), this);
    }
    m_shown = true;
    show();
    if (m_owner) {
        m_owner->setEnabled(false); // the focus rules: form1.h
        setOwnerTakesFocus(false);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &Form1::takeBackActivation, Qt::UniqueConnection);
    }
}

void Form1::centreOverOwner()
{
    // Frame centred over the owner's frame; where the manager tells this
    // window's frame before it is mapped, it opens in place.
    placeWithFrame(windowHandle(), this, [this](const QMarginsF &frame) {
        if (m_owner && !m_closing)
            placeOverOwner(frame);
    });
}

void Form1::placeOverOwner(const QMarginsF &frame)
{
    setGeometry(QRect(clientOriginCentredOn(size(), frame, QRectF(m_owner->frameGeometry()).center()), size()));
}

void Form1::takeBackActivation(QWindow *focus)
{
    // A click on the disabled owner makes it the active window and the
    // keyboard would go nowhere: it comes back here, with this window on top.
    // A focus rule (form1.h).
    if (m_closing || !isVisible() || !m_owner || !focus || focus != m_owner->window()->windowHandle())
        return;
    raise();
    activateWindow();
}

void Form1::setOwnerTakesFocus(bool takes)
{
    // A manager that keeps the activation a click gives the disabled owner
    // (kwin) then gives it none: the keyboard stays here. A focus rule (form1.h).
    if (QWindow *ownerWindow = m_owner->window()->windowHandle())
        ownerWindow->setFlag(Qt::WindowDoesNotAcceptFocus, !takes);
}

QLineEdit *Form1::createField(const QRect &geometry, const QString &objectName)
{
    auto *field = new ReadOnlyField(this); // selectable and copyable, never changed
    field->setText(QStringLiteral("Text1"));
    field->setObjectName(objectName);
    field->setGeometry(geometry);
    field->setFont(boldDialogFont());
    return field;
}

void Form1::cmdClose_Click()
{
    if (m_closing)
        return;
    m_closing = true;
    if (s_current == this)
        s_current = nullptr;

    if (m_owner)
        setOwnerTakesFocus(true);
    hide();
    if (m_owner) {
        // Whatever the desktop did to the table meanwhile (minimised, rolled
        // up, left on another workspace), the user gets it back.
        if (m_owner->isMinimized())
            m_owner->showNormal();
        else
            m_owner->show();
        showOnCurrentWorkspace(m_owner->window()->windowHandle(), [owner = m_owner] {
            if (owner)
                owner->activateWindow();
        });
        m_owner->setEnabled(true);
    }
    // Not deleted here: this may run inside the button's own click handling.
    deleteLater();
}

void Form1::closeEvent(QCloseEvent *event)
{
    // A dismissal by the window manager must not leave the owner disabled.
    event->accept();
    cmdClose_Click();
}

// Comes back, or on Wayland closes; minimised together with its owner it
// waits for the owner.
void Form1::comeBackFromMinimised()
{
    if (m_closing || (m_owner && m_owner->isMinimized()))
        return;
    // A Wayland compositor gives a minimised window back only when it likes
    // (weston never does by itself) and tells nothing of it, so there the
    // minimise button does what Close does.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        cmdClose_Click();
        return;
    }
    unlessOwnerMinimisedToo(windowHandle(), m_owner ? m_owner->window()->windowHandle() : nullptr, this, [this] {
        if (!m_closing && (isMinimized() || windowHandle()->windowState() == Qt::WindowMinimized)) {
            showNormal();
            windowHandle()->showNormal();
        }
    });
}

} // namespace kelvarion
