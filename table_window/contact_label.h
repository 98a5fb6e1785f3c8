#pragma once

#include <QLabel>
#include <QPixmap>

namespace kelvarion {

// A label for one of the maker's addresses: black text, left-aligned, on a
// coloured background. It holds a fixed text at a fixed size: it draws itself
// once per device pixel ratio and repaints from that picture, since shaping
// and drawing glyphs again would be the dearest part of a repaint of the main
// window. The picture is dropped when the font or the colours change.
class ContactLabel : public QLabel
{
    Q_OBJECT

public:
    ContactLabel(const QString &text, const QRect &geometry, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawLabel(QPainter &painter) const;

    QPixmap m_picture;
};

} // namespace kelvarion
