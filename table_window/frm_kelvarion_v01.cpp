// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_window/frm_kelvarion_v01.h"

#include "assets/appearance.h"
#include "elements/periodic_layout.h"
#include "elements/type_ahead.h"
#include "info_window/form1.h"
#include "info_window/show_information_window.h"
#include "placement/centring.h"
#include "placement/fixed_geometry.h"
#include "placement/free_area.h"
#include "placement/placement_policy.h"
#include "table_window/contact_label.h"
#include "table_window/element_cell.h"
#include "table_window/picture/built_in_pictures.h"
#include "table_window/picture/run_length_image.h"
#include "table_window/picture/table_picture.h"
#include "table_window/table_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace kelvarion {

frmKelvarionV01::frmKelvarionV01(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    TableAccessible::installFactory();
    QAccessible::installActivationObserver(this);
    setObjectName(QStringLiteral("frmKelvarionV01"));
    setWindowTitle(QStringLiteral("Kelvarion V01"));
    setWindowIcon(programIcon());
    setFixedSize(kClientSize);
    setFont(dialogFont());
    // The picture and the strip below it cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Kelvarion V01"));
    setAccessibleDescription(QStringLiteral("Периодическая система элементов с температурами плавления"));
    // Its native window made now, the manager tells the frame it will add
    // while the rest is built (see centreOnScreen()).
    winId();
    askFrameExtentsEarly(windowHandle());

    for (const ElementPlace &place : elementPlaces()) {
        auto *cell = new ElementCell(place, this);
        m_cells[std::size_t(place.number - 1)] = cell;
        connect(cell, &ElementCell::clicked, this, [this, number = place.number] { Elements(qint16(number)); });
    }

    Command1 = new QPushButton(QStringLiteral("Exit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(kExitGeometry);
    // Enter presses it too, as it holds the focus whenever the window is active.
    Command1->setAutoDefault(true);
    Command1->setAccessibleDescription(QStringLiteral("Выйти из программы"));
    connect(Command1, &QPushButton::clicked, this, &frmKelvarionV01::Command1_Click);

    // The addresses' texts and places are in contact_addresses.h.
    Label4 = new ContactLabel(0, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new ContactLabel(1, this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6 = new ContactLabel(2, this);
    Label6->setObjectName(QStringLiteral("Label6"));

    Command1->setFocus();
}

frmKelvarionV01::~frmKelvarionV01()
{
    QAccessible::removeActivationObserver(this);
}

void frmKelvarionV01::Elements(qint16 Number)
{
    forgetTypedText();
    showInformationWindow(this, Number);
}

void frmKelvarionV01::centreOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The whole window, frame and all, is centred, and placed before it is
    // first mapped: the manager is asked for the frame it will add.
    winId();
    const QRect area = freeArea(screen, windowHandle());
    placeWithFrame(windowHandle(), this, [this, area](const QMarginsF &frame) {
        setGeometry(QRect(clientOriginOnArea(size(), frame, area), size()));
    });
    // Placed, it keeps its size and place against full screen and resizes.
    keepFixedGeometry(windowHandle());
}

void frmKelvarionV01::Command1_Click()
{
    // Ends at once: no window's close handling runs, nothing is asked, and
    // nothing typed before opens.
    forgetTypedText();
    QCoreApplication::exit(0);
}

const RunLengthImage &frmKelvarionV01::picture()
{
    const qreal ratio = devicePixelRatioF();
    if (!m_picture || m_pictureRatio != ratio) {
        m_picture = std::make_unique<RunLengthImage>(BuiltInPictures::builtInOrDrawnTable(ratio));
        m_pictureRatio = ratio;
    }
    return *m_picture;
}

void frmKelvarionV01::paintEvent(QPaintEvent *event)
{
    // Nothing beyond the client area, where a manager made the window larger
    // for the moment until it takes its size back.
    const QRect client(QPoint(0, 0), kClientSize);
    QPainter painter(this);
    drawPicture(painter, event->rect() & client);
    drawStrip(painter);
}

void frmKelvarionV01::drawPicture(QPainter &painter, const QRect &area)
{
    // The runs are painted straight into the backing store: the window keeps
    // no image of the picture. A picture the runs cannot hold is drawn.
    const RunLengthImage &runs = picture();
    if (runs.isNull())
        TablePicture::draw(painter);
    else
        runs.paint(painter, area);
}

void frmKelvarionV01::drawStrip(QPainter &painter)
{
    const int top = TablePicture::size().height();
    painter.fillRect(QRect(0, top, kClientSize.width(), kClientSize.height() - top), palette().color(QPalette::Window));
}

void frmKelvarionV01::changeEvent(QEvent *event)
{
    // Disabling took the focus from Exit; it holds it whenever the window is usable.
    if (event->type() == QEvent::EnabledChange && isEnabled())
        Command1->setFocus();
    // Qt tells the activation and the focus only to the listeners its AT-SPI
    // bridge knows of when the window is activated: a screen reader that
    // starts beside the program, or one whose listeners the bridge is still
    // learning at start, can hear one of them or neither. Told once more when
    // the activation is done, and when the bridge turns on, both reach such a
    // reader too.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QMetaObject::invokeMethod(this, &frmKelvarionV01::reportActivationAndFocus, Qt::QueuedConnection);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        forgetTypedText();
    QWidget::changeEvent(event);
}

// The bridge connects to the accessibility bus only once the event loop has
// its address, often after the window is active: what the activation told
// went nowhere. Called before the bridge is set up, hence queued.
void frmKelvarionV01::accessibilityActiveChanged(bool active)
{
    if (active)
        QMetaObject::invokeMethod(this, &frmKelvarionV01::reportActivationAndFocus, Qt::QueuedConnection);
}

void frmKelvarionV01::reportActivationAndFocus()
{
    QWidget *focus = QApplication::focusWidget();
    if (!isActiveWindow() || !focus || focus->window() != this)
        return;
    TableAccessible::tellActivation(this);
    QAccessibleEvent event(focus, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void frmKelvarionV01::closeEvent(QCloseEvent *event)
{
    // While an information window is open the program does not end.
    if (Form1::isOpen()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// A click on the table is a press and a release on the same cell, found by the
// device pixel under the pointer: the cells' own widget geometry is in whole
// logical pixels, which at a fractional ratio can take the last pixel before a
// line for the neighbour's.
void frmKelvarionV01::mousePressEvent(QMouseEvent *event)
{
    m_pressedCell = event->button() == Qt::LeftButton ? cellAt(*event) : nullptr;
    if (m_pressedCell)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void frmKelvarionV01::mouseReleaseEvent(QMouseEvent *event)
{
    ElementCell *pressed = std::exchange(m_pressedCell, nullptr);
    if (event->button() == Qt::LeftButton && pressed && cellAt(*event) == pressed)
        pressed->click();
    else
        QWidget::mouseReleaseEvent(event);
}

// Letters and digits reach the window because Exit, which holds the focus,
// ignores them; Space and Enter it takes, and they end the program. While an
// element's window is open the table is disabled and gets no keys at all.
void frmKelvarionV01::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool typed =
        !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
    if (chord || !typed) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    m_typedText += text;
    const TypedTextMatch match = matchTypedText(m_typedText);
    if (match.complete) {
        Elements(qint16(match.number));
        return;
    }
    if (!m_typingPause) {
        m_typingPause = new QTimer(this);
        m_typingPause->setObjectName(QStringLiteral("typingPause"));
        m_typingPause->setSingleShot(true);
        m_typingPause->setInterval(kTypingPause);
        connect(m_typingPause, &QTimer::timeout, this, &frmKelvarionV01::typingPaused);
    }
    m_typingPause->start();
}

void frmKelvarionV01::typingPaused()
{
    const TypedTextMatch match = matchTypedText(m_typedText);
    forgetTypedText();
    if (match.number)
        Elements(qint16(match.number));
}

void frmKelvarionV01::forgetTypedText()
{
    m_typedText.clear();
    if (m_typingPause)
        m_typingPause->stop();
}

ElementCell *frmKelvarionV01::cellAt(const QMouseEvent &event) const
{
    // This widget is the window, so the scene position is ours, unrounded.
    const qreal ratio = devicePixelRatioF();
    const int number = elementAtDevicePixel(devicePixelAt(event.scenePosition(), ratio), ratio);
    return number ? m_cells[std::size_t(number - 1)] : nullptr;
}

} // namespace kelvarion
