#include "table_window/picture/contact_label_picture.h"

#include "assets/appearance.h"

#include <QPainter>

namespace kelvarion::ContactLabelPicture {

void draw(QPainter &painter, const QRect &rect, const QString &text)
{
    painter.fillRect(rect, kBackground);
    painter.setPen(kTextColour);
    painter.drawText(rect, int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, text);
}

QImage image(const Address &address, qreal devicePixelRatio)
{
    QImage image(address.geometry.size() * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    painter.setFont(narrowDialogFont());
    draw(painter, QRect(QPoint(), address.geometry.size()), QString::fromLatin1(address.text));
    return image;
}

} // namespace kelvarion::ContactLabelPicture
