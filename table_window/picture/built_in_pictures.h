// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "table_window/picture/run_length_image.h"

#include <QString>

// The pictures of the table and of the contact labels that the build draws
// and builds in (this folder's CMakeLists.txt says at which ratios and why).
namespace kelvarion::BuiltInPictures {

// The pictures as the program shows them: the built-in one where the build
// drew one for the ratio, else drawn now.
RunLengthImage builtInOrDrawnTable(qreal devicePixelRatio);
// address: the index in kContactAddresses.
RunLengthImage builtInOrDrawnContactLabel(int address, qreal devicePixelRatio);

// The image the build drew, or a null one.
RunLengthImage builtInTable(qreal devicePixelRatio);
RunLengthImage builtInContactLabel(int address, qreal devicePixelRatio);

// The resource names, as the build tool writes them.
inline QString tableName(qreal devicePixelRatio)
{
    return QStringLiteral("table-%1.runs").arg(devicePixelRatio);
}
inline QString contactLabelName(int address, qreal devicePixelRatio)
{
    return QStringLiteral("label-%1-%2.runs").arg(address).arg(devicePixelRatio);
}

} // namespace kelvarion::BuiltInPictures
