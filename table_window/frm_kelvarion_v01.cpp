#include "table_window/frm_kelvarion_v01.h"

#include "assets/appearance.h"
#include "elements/periodic_layout.h"
#include "info_window/form1.h"
#include "info_window/show_information_window.h"
#include "placement/frame_extents.h"
#include "placement/window_placement.h"
#include "table_window/contact_label.h"
#include "table_window/element_cell.h"
#include "table_window/picture/table_frame.h"
#include "table_window/picture/table_picture.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace kelvarion {
namespace {

constexpr QRect kWebLabelGeometry(114, 502, 121, 17);
constexpr QRect kFirstMailLabelGeometry(247, 502, 97, 17);
constexpr QRect kSecondMailLabelGeometry(357, 502, 97, 17);

} // namespace

frmKelvarionV01::frmKelvarionV01(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmKelvarionV01"));
    setWindowTitle(QStringLiteral("Kelvarion V01"));
    setWindowIcon(programIcon());
    setFixedSize(kClientSize);
    setFont(dialogFont());
    // The picture and the strip below it cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Kelvarion V01"));
    setAccessibleDescription(QStringLiteral("Периодическая система элементов с температурами плавления"));

    for (const ElementPlace &place : elementPlaces()) {
        auto *cell = new ElementCell(place, this);
        connect(cell, &ElementCell::clicked, this, [this, number = place.number] { Elements(qint16(number)); });
    }

    Command1 = new QPushButton(QStringLiteral("Exit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(kExitGeometry);
    // Enter presses it too, as it holds the focus whenever the window is active.
    Command1->setAutoDefault(true);
    Command1->setAccessibleDescription(QStringLiteral("Выйти из программы"));
    connect(Command1, &QPushButton::clicked, this, &frmKelvarionV01::Command1_Click);

    Label4 = new ContactLabel(QStringLiteral("www.kelvarion.example"), kWebLabelGeometry, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label5 = new ContactLabel(QStringLiteral("kv@kelvarion.example"), kFirstMailLabelGeometry, this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6 = new ContactLabel(QStringLiteral("tm@kelvarion.example"), kSecondMailLabelGeometry, this);
    Label6->setObjectName(QStringLiteral("Label6"));

    Command1->setFocus();
}

void frmKelvarionV01::Elements(qint16 Number)
{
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
    const QRect area = screen->availableGeometry();
    placeWithFrame(windowHandle(), this, [this, area](const QMarginsF &frame) {
        setGeometry(QRect(clientOriginOnArea(size(), frame, area), size()));
    });
}

void frmKelvarionV01::Command1_Click()
{
    // Ends at once: no window's close handling runs, nothing is asked.
    QCoreApplication::exit(0);
}

const QPixmap &frmKelvarionV01::picture()
{
    const qreal ratio = devicePixelRatioF();
    if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio)
        m_picture = TablePicture::pixmap(ratio);
    return m_picture;
}

void frmKelvarionV01::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawPicture(painter);
    drawStrip(painter);
}

void frmKelvarionV01::drawPicture(QPainter &painter)
{
    painter.drawPixmap(0, 0, picture());
}

void frmKelvarionV01::drawStrip(QPainter &painter)
{
    const int top = TablePicture::size().height();
    painter.fillRect(QRect(0, top, width(), height() - top), palette().color(QPalette::Window));
}

void frmKelvarionV01::changeEvent(QEvent *event)
{
    // Disabling took the focus from Exit; it holds it whenever the window is usable.
    if (event->type() == QEvent::EnabledChange && isEnabled())
        Command1->setFocus();
    QWidget::changeEvent(event);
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

} // namespace kelvarion
