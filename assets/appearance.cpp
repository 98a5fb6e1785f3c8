// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "assets/appearance.h"

#include <QPixmap>
#include <QStringList>

namespace {
#include "assets/kelvarion.xpm"
} // namespace

namespace kelvarion {

QIcon programIcon()
{
    // Read from the array compiled in: through a file name, the image reader
    // would first load every image format plugin installed.
    return QIcon(QPixmap(kelvarion_icon));
}

QFont dialogFont()
{
    QFont font;
    // Liberation Sans has the metrics the 8.25 pt layout was made for. Where
    // it is missing, fontconfig's sans-serif stands in (DejaVu Sans on nearly
    // every desktop); both carry Cyrillic. One family, not a list, spares
    // start-up a second fallback search.
    font.setFamily(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    return font;
}

QFont boldDialogFont()
{
    QFont font = dialogFont();
    font.setBold(true);
    return font;
}

QFont narrowDialogFont()
{
    QFont font = dialogFont();
    font.setFamily(QStringLiteral("Liberation Sans Narrow"));
    return font;
}

} // namespace kelvarion
