// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_window/contact_label.h"

#include "assets/appearance.h"
#include "table_window/contact_addresses.h"
#include "table_window/picture/built_in_pictures.h"
#include "table_window/picture/contact_label_picture.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kelvarion {

ContactLabel::ContactLabel(int address, QWidget *parent)
    : QLabel(QString::fromLatin1(kContactAddresses.at(address).text), parent)
    , m_address(address)
{
    setGeometry(kContactAddresses.at(address).geometry);
    // An address under the project's domain is wider than a label in the dialog face.
    setFont(narrowDialogFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ContactLabelPicture::kBackground);
    colours.setColor(QPalette::WindowText, ContactLabelPicture::kTextColour);
    setPalette(colours);
    // The picture covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool ContactLabel::hasStandardLook() const
{
    return font() == narrowDialogFont() && palette().color(QPalette::Window) == ContactLabelPicture::kBackground
        && palette().color(QPalette::WindowText) == ContactLabelPicture::kTextColour
        && size() == kContactAddresses.at(m_address).geometry.size() && contentsRect() == rect();
}

void ContactLabel::drawLabel(QPainter &painter) const
{
    const QColor background = palette().color(QPalette::Window);
    if (contentsRect() != rect()) // the margins show the background too
        painter.fillRect(rect(), background);
    painter.setFont(font());
    ContactLabelPicture::draw(painter, contentsRect(), text(), background, palette().color(QPalette::WindowText));
}

void ContactLabel::paintEvent(QPaintEvent *event)
{
    const qreal ratio = devicePixelRatioF();
    if (m_pictureRatio != ratio) {
        if (hasStandardLook()) {
            m_picture = BuiltInPictures::builtInOrDrawnContactLabel(m_address, ratio);
        } else {
            QImage image(size() * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            QPainter painter(&image);
            drawLabel(painter);
            painter.end();
            m_picture = RunLengthImage::encode(image);
        }
        m_pictureRatio = ratio;
    }
    QPainter painter(this);
    if (m_picture.isNull()) {
        drawLabel(painter);
        return;
    }
    // At a fractional ratio the label can reach into a device pixel that its
    // picture, whole pixels wide, falls short of.
    painter.fillRect(rect(), palette().color(QPalette::Window));
    m_picture.paint(painter, event->rect());
}

void ContactLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        m_pictureRatio = 0;
    QLabel::changeEvent(event);
}

} // namespace kelvarion
