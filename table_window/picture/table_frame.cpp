#include "table_window/picture/table_frame.h"

#include "table_window/picture/table_picture.h"

#include <QResource>

namespace kelvarion::TablePicture {

Frame builtFrame(qreal devicePixelRatio)
{
    // Stored uncompressed, so that the runs are read where the program's
    // image holds them, and nothing is unpacked.
    const QResource resource(QStringLiteral(":/frames/") + frameName(devicePixelRatio));
    if (!resource.isValid())
        return Frame();
    const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
        : resource.uncompressedData();
    const Frame frame = Frame::fromData(data, devicePixelRatio);
    if (frame.deviceSize() != (QSizeF(size()) * devicePixelRatio).toSize())
        return Frame();
    return frame;
}

Frame frame(qreal devicePixelRatio)
{
    Frame frame = builtFrame(devicePixelRatio);
    if (frame.isNull())
        frame = Frame::encode(image(devicePixelRatio));
    return frame;
}

} // namespace kelvarion::TablePicture
