#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>

class QPainter;

namespace kelvarion {

// The drawn short-form periodic table, 598 x 501 logical pixels. It is drawn
// afresh for each device pixel ratio, never scaled from another.
class TablePicture
{
public:
    static QSize size();

    // The bold serif face that every text of the picture is drawn in.
    static QFont typeface();

    static void draw(QPainter &painter);
    static QImage image(qreal devicePixelRatio);

    // The picture for the ratio: the frame drawn at build time where there is
    // one, else drawn now.
    static QPixmap pixmap(qreal devicePixelRatio);
    // The frame drawn at build time, or a null image.
    static QImage builtFrame(qreal devicePixelRatio);
    static QString frameName(int devicePixelRatio);

private:
    static void drawBackground(QPainter &painter);
    static void drawLines(QPainter &painter);
    static void drawHeaders(QPainter &painter);
    static void drawCaptions(QPainter &painter);
    static void drawElements(QPainter &painter);
};

} // namespace kelvarion
