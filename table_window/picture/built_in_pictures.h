#pragma once

#include "table_window/picture/contact_label_picture.h"
#include "table_window/picture/frame_runs.h"

#include <QString>

// The pictures as the program shows them: the table and the contact labels,
// from the frames drawn at build time where there is one for the ratio, else
// drawn now.
namespace kelvarion::TablePicture {

Frame frame(qreal devicePixelRatio);
// The frame drawn at build time, or a null frame.
Frame builtFrame(qreal devicePixelRatio);
// The file name of the frame at a ratio, as the build tool writes it.
inline QString frameName(qreal devicePixelRatio)
{
    return QStringLiteral("table-%1.runs").arg(devicePixelRatio);
}

// The same for the address at index in ContactLabelPicture::kAddresses.
Frame labelFrame(int index, qreal devicePixelRatio);
Frame builtLabelFrame(int index, qreal devicePixelRatio);
inline QString labelFrameName(int index, qreal devicePixelRatio)
{
    return QStringLiteral("label-%1-%2.runs").arg(index).arg(devicePixelRatio);
}

} // namespace kelvarion::TablePicture
