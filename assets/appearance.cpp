#include "assets/appearance.h"

#include <QStringList>

namespace kelvarion {

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/icons/kelvarion.xpm"));
}

QFont dialogFont(bool bold)
{
    QFont font;
    // Liberation Sans has the metrics the 8.25 pt layout was made for; DejaVu
    // Sans is on nearly every desktop. Both carry Cyrillic.
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.25);
    font.setBold(bold);
    return font;
}

QFont narrowDialogFont()
{
    QFont font = dialogFont();
    font.setFamilies({QStringLiteral("Liberation Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
                      QStringLiteral("Liberation Sans")});
    return font;
}

} // namespace kelvarion
