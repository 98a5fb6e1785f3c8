#include "placement/window_placement.h"

#include <QRectF>

#include <cmath>

namespace kelvarion {
namespace {

// The client's origin along one axis: the frame centred on centre, or, when
// it does not fit from start to end, beginning at start. Rounded up there,
// so that not even part of a pixel of the frame lies before start.
int axisOrigin(qreal client, qreal before, qreal after, qreal centre, qreal start, qreal end)
{
    const qreal frame = before + client + after;
    const qreal centred = centre - frame / 2;
    if (frame > end - start)
        return int(std::ceil(start + before));
    return qRound(centred + before);
}

} // namespace

QPoint clientOriginCentredOn(QSize client, const QMarginsF &frame, QPointF centre)
{
    return QPoint(qRound(centre.x() - (frame.left() + client.width() + frame.right()) / 2 + frame.left()),
                  qRound(centre.y() - (frame.top() + client.height() + frame.bottom()) / 2 + frame.top()));
}

QPoint clientOriginOnArea(QSize client, const QMarginsF &frame, const QRect &area)
{
    const QRectF bounds(area);
    const QPointF centre = bounds.center();
    return QPoint(axisOrigin(client.width(), frame.left(), frame.right(), centre.x(), bounds.left(), bounds.right()),
                  axisOrigin(client.height(), frame.top(), frame.bottom(), centre.y(), bounds.top(), bounds.bottom()));
}

} // namespace kelvarion
