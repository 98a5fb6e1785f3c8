#include "table_window/picture/table_frame.h"

#include "table_window/picture/table_picture.h"

#include <QFile>

namespace kelvarion::TablePicture {

QImage builtFrame(qreal devicePixelRatio)
{
    const int ratio = qRound(devicePixelRatio);
    if (ratio != devicePixelRatio)
        return QImage();
    QFile file(QStringLiteral(":/frames/") + frameName(ratio));
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    QImage frame(size() * ratio, QImage::Format_RGB32);
    if (file.read(reinterpret_cast<char *>(frame.bits()), frame.sizeInBytes()) != frame.sizeInBytes() || !file.atEnd())
        return QImage();
    frame.setDevicePixelRatio(ratio);
    return frame;
}

QPixmap pixmap(qreal devicePixelRatio)
{
    QImage frame = builtFrame(devicePixelRatio);
    if (frame.isNull())
        frame = image(devicePixelRatio);
    return QPixmap::fromImage(std::move(frame));
}

} // namespace kelvarion::TablePicture
