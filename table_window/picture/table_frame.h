#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// The table picture as the program shows it: the frame drawn at build time
// where there is one for the ratio, else drawn now.
namespace kelvarion::TablePicture {

QPixmap pixmap(qreal devicePixelRatio);
// The frame drawn at build time, or a null image.
QImage builtFrame(qreal devicePixelRatio);
// The file name of the frame at a ratio, as the build tool writes it.
inline QString frameName(int devicePixelRatio)
{
    return QStringLiteral("table-%1.rgb32").arg(devicePixelRatio);
}

} // namespace kelvarion::TablePicture
