#include "table_window/picture/table_frame.h"

#include "table_window/picture/table_picture.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QScreen>

#include <algorithm>

namespace kelvarion::TablePicture {
namespace {

Frame builtIn(const QString &name, QSize size, qreal devicePixelRatio)
{
    // Stored uncompressed, so that the runs are read where the program's
    // image holds them, and nothing is unpacked.
    const QResource resource(QStringLiteral(":/frames/") + name);
    if (!resource.isValid())
        return Frame();
    const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
        : resource.uncompressedData();
    const Frame frame = Frame::fromData(data, devicePixelRatio);
    if (frame.deviceSize() != (QSizeF(size) * devicePixelRatio).toSize())
        return Frame();
    return frame;
}

} // namespace

Frame builtFrame(qreal devicePixelRatio)
{
    return builtIn(frameName(devicePixelRatio), size(), devicePixelRatio);
}

Frame frame(qreal devicePixelRatio)
{
    Frame frame = builtFrame(devicePixelRatio);
    if (frame.isNull())
        frame = Frame::encode(image(devicePixelRatio));
    return frame;
}

Frame builtLabelFrame(int index, qreal devicePixelRatio)
{
    const QSize size = ContactLabelPicture::kAddresses.at(index).geometry.size();
    return builtIn(labelFrameName(index, devicePixelRatio), size, devicePixelRatio);
}

Frame labelFrame(int index, qreal devicePixelRatio)
{
    // Like the Exit button, the labels follow the faces installed. Their face
    // takes the default hinting: Qt hints glyphs drawn unscaled only while no
    // screen is scaled, and the frames were drawn where none was.
    const auto screens = QGuiApplication::screens();
    const bool asBuilt = QFontDatabase::families().contains(QStringLiteral("Liberation Sans Narrow"))
        && (devicePixelRatio != 1 || std::all_of(screens.begin(), screens.end(), [](const QScreen *s) {
                             return s->devicePixelRatio() == 1;
                         }));
    Frame frame = asBuilt ? builtLabelFrame(index, devicePixelRatio) : Frame();
    if (frame.isNull())
        frame = Frame::encode(ContactLabelPicture::image(ContactLabelPicture::kAddresses.at(index), devicePixelRatio));
    return frame;
}

} // namespace kelvarion::TablePicture
