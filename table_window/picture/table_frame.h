#pragma once

#include "table_window/picture/frame_runs.h"

#include <QString>

// The table picture as the program shows it: the frame drawn at build time
// where there is one for the ratio, else drawn now.
namespace kelvarion::TablePicture {

Frame frame(qreal devicePixelRatio);
// The frame drawn at build time, or a null frame.
Frame builtFrame(qreal devicePixelRatio);
// The file name of the frame at a ratio, as the build tool writes it.
inline QString frameName(qreal devicePixelRatio)
{
    return QStringLiteral("table-%1.runs").arg(devicePixelRatio);
}

} // namespace kelvarion::TablePicture
