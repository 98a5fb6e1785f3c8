#include "table_window/contact_label.h"

#include "assets/appearance.h"
#include "table_window/picture/contact_label_picture.h"
#include "table_window/picture/table_frame.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kelvarion {

ContactLabel::ContactLabel(int address, QWidget *parent)
    : QLabel(QString::fromLatin1(ContactLabelPicture::kAddresses.at(address).text), parent)
    , m_address(address)
{
    setGeometry(ContactLabelPicture::kAddresses.at(address).geometry);
    // An address under the project's domain is wider than a label in the dialog face.
    setFont(narrowDialogFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ContactLabelPicture::kBackground);
    colours.setColor(QPalette::WindowText, ContactLabelPicture::kTextColour);
    setPalette(colours);
    // The picture covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ContactLabel::looksAsBuilt() const
{
    return font() == narrowDialogFont() && palette().color(QPalette::Window) == ContactLabelPicture::kBackground
        && palette().color(QPalette::WindowText) == ContactLabelPicture::kTextColour
        && size() == ContactLabelPicture::kAddresses.at(m_address).geometry.size() && contentsRect() == rect();
}

void ContactLabel::drawLabel(QPainter &painter) const
{
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, text());
}

void ContactLabel::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    if (m_pictureRatio != ratio) {
        if (looksAsBuilt()) {
            m_picture = TablePicture::labelFrame(m_address, ratio);
        } else {
            QImage image(size() * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            QPainter painter(&image);
            drawLabel(painter);
            painter.end();
            m_picture = TablePicture::Frame::encode(image);
        }
        m_pictureRatio = ratio;
    }
    QPainter painter(this);
    if (m_picture.isNull())
        drawLabel(painter);
    else
        m_picture.paint(painter, event->rect());
}

void ContactLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        m_pictureRatio = 0;
    QLabel::changeEvent(event);
}

} // namespace kelvarion
