// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_window/picture/built_in_pictures.h"

#include "table_window/contact_addresses.h"
#include "table_window/picture/contact_label_picture.h"
#include "table_window/picture/table_picture.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <QScreen>

#include <algorithm>

namespace kelvarion::BuiltInPictures {
namespace {

RunLengthImage builtIn(const QString &name, QSize size, qreal devicePixelRatio)
{
    // Stored uncompressed, so that the runs are read where the program's
    // image holds them, and nothing is unpacked.
    const QResource resource(QStringLiteral(":/pictures/") + name);
    if (!resource.isValid())
        return RunLengthImage();
    const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size())
        : resource.uncompressedData();
    const RunLengthImage image = RunLengthImage::fromData(data, devicePixelRatio);
    if (image.deviceSize() != (QSizeF(size) * devicePixelRatio).toSize())
        return RunLengthImage();
    return image;
}

} // namespace

RunLengthImage builtInTable(qreal devicePixelRatio)
{
    return builtIn(tableName(devicePixelRatio), TablePicture::size(), devicePixelRatio);
}

RunLengthImage builtInOrDrawnTable(qreal devicePixelRatio)
{
    RunLengthImage image = builtInTable(devicePixelRatio);
    if (image.isNull())
        image = RunLengthImage::encode(TablePicture::image(devicePixelRatio));
    return image;
}

RunLengthImage builtInContactLabel(int address, qreal devicePixelRatio)
{
    const QSize size = kContactAddresses.at(address).geometry.size();
    return builtIn(contactLabelName(address, devicePixelRatio), size, devicePixelRatio);
}

RunLengthImage builtInOrDrawnContactLabel(int address, qreal devicePixelRatio)
{
    // Like the Exit button, the labels follow the faces installed. Their face
    // takes the default hinting: Qt hints glyphs drawn unscaled only while no
    // screen is scaled, and the build drew them where none was.
    const auto screens = QGuiApplication::screens();
    const bool asBuilt = QFontDatabase::families().contains(QStringLiteral("Liberation Sans Narrow"))
        && (devicePixelRatio != 1 || std::all_of(screens.begin(), screens.end(), [](const QScreen *s) {
                             return s->devicePixelRatio() == 1;
                         }));
    RunLengthImage image = asBuilt ? builtInContactLabel(address, devicePixelRatio) : RunLengthImage();
    if (image.isNull()) {
        const ContactAddress &contact = kContactAddresses.at(address);
        image = RunLengthImage::encode(
            ContactLabelPicture::image(QString::fromLatin1(contact.text), contact.geometry.size(), devicePixelRatio));
    }
    return image;
}

} // namespace kelvarion::BuiltInPictures
