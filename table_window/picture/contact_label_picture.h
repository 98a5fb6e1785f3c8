#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <array>

class QPainter;

// The maker's addresses under the table: black text in the narrow dialog
// face, left-aligned on a coloured background. Their texts and sizes are
// fixed, so their pictures are drawn at build time like the table's.
namespace kelvarion::ContactLabelPicture {

inline constexpr QColor kBackground(128, 128, 255);
inline constexpr QColor kTextColour(0, 0, 0);

struct Address
{
    const char *text;
    QRect geometry; // in the main window
};

inline constexpr std::array<Address, 3> kAddresses{{
    {"www.kelvarion.example", QRect(114, 502, 121, 17)},
    {"kv@kelvarion.example", QRect(247, 502, 97, 17)},
    {"tm@kelvarion.example", QRect(357, 502, 97, 17)},
}};

// The text over the background, in rect, with the painter's font.
void draw(QPainter &painter, const QRect &rect, const QString &text);
// The picture of an address in the narrow dialog face.
QImage image(const Address &address, qreal devicePixelRatio);

} // namespace kelvarion::ContactLabelPicture
