#include "table_window/contact_label.h"

#include "assets/appearance.h"

#include <QEvent>
#include <QPainter>

namespace kelvarion {
namespace {

constexpr QColor kBackground(128, 128, 255);

} // namespace

ContactLabel::ContactLabel(const QString &text, const QRect &geometry, QWidget *parent)
    : QLabel(text, parent)
{
    setGeometry(geometry);
    // An address under the project's domain is wider than a label in the dialog face.
    setFont(narrowDialogFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kBackground);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    // The picture covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ContactLabel::drawLabel(QPainter &painter) const
{
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, text());
}

void ContactLabel::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    if (m_picture.isNull() || m_picture.devicePixelRatio() != ratio) {
        m_picture = QPixmap(size() * ratio);
        m_picture.setDevicePixelRatio(ratio);
        QPainter painter(&m_picture);
        drawLabel(painter);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void ContactLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        m_picture = QPixmap();
    QLabel::changeEvent(event);
}

} // namespace kelvarion
