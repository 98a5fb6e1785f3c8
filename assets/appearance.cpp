#include "assets/appearance.h"

#include <QStringList>

namespace kelvarion {

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/icons/kelvarion.xpm"));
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
