// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_window/picture/table_picture.h"

#include "elements/periodic_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace kelvarion::TablePicture {
namespace {

using namespace layout;

constexpr QColor kLineColour(0, 0, 0);
constexpr QColor kTextColour(0, 0, 0);

// Heights of the rendered letters, in pixels.
constexpr int kSymbolCapHeight = 12;
constexpr int kNumberDigitHeight = 8;
constexpr int kNumeralHeight = 9;
constexpr int kCaptionXHeight = 7;

// Blank pixels between the texts of a cell and its lines.
constexpr int kSymbolGapBelow = 7;
constexpr int kSymbolGapLeft = 8;
constexpr int kSeriesSymbolGapLeft = 4; // "(No)" only just fits the strips' narrow cells
constexpr int kNumberGapAbove = 5;
constexpr int kSeriesNumberGapAbove = 4;
constexpr int kNumberGapRight = 5;

QColor blockColour(Block block)
{
    switch (block) {
    case Block::S: return QColor(204, 0, 102);
    case Block::P: return QColor(204, 0, 0);
    case Block::D: return QColor(0, 0, 204);
    case Block::F: break;
    }
    return kTextColour;
}

QFont baseFont(int pixelSize)
{
    QFont font;
    // Liberation Serif Bold is metric-compatible with the bold serif the table
    // was laid out for; DejaVu Serif Bold stands in where it is missing.
    font.setFamilies({QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setPixelSize(pixelSize);
    return font;
}

enum class Measure { Capitals, LowerCase };

// The pixel size at which the face's capitals (or lower-case letters) are
// inkHeight high at 96 dpi, whatever screen the program runs on: estimated
// from the face's own metrics, then checked on the hinted sample glyph.
QFont fontWithInkHeight(int inkHeight, Measure measure)
{
    static const QImage device(1, 1, QImage::Format_RGB32);
    constexpr int kReferenceSize = 100;
    const QFontMetricsF reference(baseFont(kReferenceSize), &device);
    const qreal ratio = (measure == Measure::Capitals ? reference.capHeight() : reference.xHeight()) / kReferenceSize;
    const QString sample = measure == Measure::Capitals ? QStringLiteral("H") : QStringLiteral("x");

    int pixelSize = qMax(1, qRound(inkHeight / ratio));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int height = qRound(QFontMetricsF(baseFont(pixelSize), &device).tightBoundingRect(sample).height());
        if (height == inkHeight)
            break;
        pixelSize += height < inkHeight ? 1 : -1;
    }
    return baseFont(pixelSize);
}

struct PictureFonts
{
    QFont symbol = fontWithInkHeight(kSymbolCapHeight, Measure::Capitals);
    QFont number = fontWithInkHeight(kNumberDigitHeight, Measure::Capitals); // the digits stand as high as the capitals
    QFont numeral = fontWithInkHeight(kNumeralHeight, Measure::Capitals);
    QFont caption = fontWithInkHeight(kCaptionXHeight, Measure::LowerCase);
};

const PictureFonts &fonts()
{
    static const PictureFonts fonts;
    return fonts;
}

// The device pixel grid of the painter's device. Lines are filled in device
// pixels, one width for all. A text keeps the place it has at ratio 1, in
// whole logical pixels from the line it is measured from; at other ratios that
// distance is scaled and rounded to whole device pixels from the line as drawn.
class DeviceGrid
{
public:
    explicit DeviceGrid(const QPainter &painter)
        : m_ratio(painter.device()->devicePixelRatioF())
        , m_lineWidth(deviceLineWidth(m_ratio))
    {
    }

    qreal ratio() const { return m_ratio; }
    int lineWidth() const { return m_lineWidth; }
    int edge(int logical) const { return deviceEdge(logical, m_ratio); }

    // The device pixel where logical, a pixel right of (or below) line, falls.
    int after(int line, int logical) const
    {
        return edge(line) + m_lineWidth + rounded((logical - line - 1) * m_ratio);
    }
    // The device pixel where logical, a pixel left of (or above) line, falls.
    int before(int line, int logical) const { return edge(line) - rounded((line - logical) * m_ratio); }
    // The device pixel where logical falls, in the blank between two lines,
    // placed from its middle.
    int between(int firstLine, int secondLine, int logical) const
    {
        const qreal middle = (firstLine + 1 + secondLine) / 2.0;
        const qreal deviceMiddle = (edge(firstLine) + m_lineWidth + edge(secondLine)) / 2.0;
        return rounded(deviceMiddle + (logical - middle) * m_ratio);
    }
    // A device pixel as the painter's logical coordinates, nudged into the
    // pixel: text drawing truncates glyph positions, so a text at 119 / 1.5
    // would land on pixel 118.
    QPointF logical(QPoint device) const { return (QPointF(device) + QPointF(kNudge, kNudge)) / m_ratio; }

private:
    static constexpr qreal kNudge = 0.125;
    static int rounded(qreal value) { return int(std::floor(value + 0.5)); }

    qreal m_ratio;
    int m_lineWidth;
};

// Draws with the painter working in device pixels while it lives.
class DevicePixels
{
public:
    DevicePixels(QPainter &painter, const DeviceGrid &grid)
        : m_painter(painter)
    {
        m_painter.save();
        m_painter.setWorldTransform(QTransform::fromScale(1 / grid.ratio(), 1 / grid.ratio()));
    }
    ~DevicePixels() { m_painter.restore(); }
    DevicePixels(const DevicePixels &) = delete;
    DevicePixels &operator=(const DevicePixels &) = delete;

private:
    QPainter &m_painter;
};

void horizontalLine(QPainter &painter, const DeviceGrid &grid, int y, int x0, int x1)
{
    const int left = grid.edge(x0);
    painter.fillRect(QRect(left, grid.edge(y), grid.edge(x1) + grid.lineWidth() - left, grid.lineWidth()), kLineColour);
}

void verticalLine(QPainter &painter, const DeviceGrid &grid, int x, int y0, int y1)
{
    const int top = grid.edge(y0);
    painter.fillRect(QRect(grid.edge(x), top, grid.lineWidth(), grid.edge(y1) + grid.lineWidth() - top), kLineColour);
}

void outline(QPainter &painter, const DeviceGrid &grid, int left, int top, int right, int bottom)
{
    horizontalLine(painter, grid, top, left, right);
    horizontalLine(painter, grid, bottom, left, right);
    verticalLine(painter, grid, left, top, bottom);
    verticalLine(painter, grid, right, top, bottom);
}

// Draws text so that its ink is centred on centreX, with its baseline at
// baseline, above the line below it.
void drawCentred(QPainter &painter, const DeviceGrid &grid, const QString &text, qreal centreX, int baseline,
                 int lineBelow)
{
    const QRectF ink = QFontMetricsF(painter.font(), painter.device()).tightBoundingRect(text);
    painter.drawText(
        grid.logical(QPoint(grid.edge(qRound(centreX - ink.center().x())), grid.before(lineBelow, baseline))), text);
}

// Draws text so that its ink is centred in the blank between four lines.
// Text wider than the blank ("VII" in the period column) has its letters
// moved closer, to leave a blank pixel at either side.
void drawCentredIn(QPainter &painter, const DeviceGrid &grid, const QString &text, QRect lines)
{
    const qreal room = lines.width() - 4; // the blank between the lines, less a pixel either side
    QFont font = painter.font();
    QRectF ink = QFontMetricsF(font, painter.device()).tightBoundingRect(text);
    if (ink.width() > room && text.size() > 1) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, -std::ceil(ink.width() - room) / (text.size() - 1));
        ink = QFontMetricsF(font, painter.device()).tightBoundingRect(text);
    }
    const QPointF middle((lines.left() + 1 + lines.right()) / 2.0, (lines.top() + 1 + lines.bottom()) / 2.0);
    const QPoint origin(grid.between(lines.left(), lines.right(), qRound(middle.x() - ink.center().x())),
                        grid.between(lines.top(), lines.bottom(), qRound(middle.y() - ink.center().y())));
    painter.save();
    painter.setFont(font);
    painter.drawText(grid.logical(origin), text);
    painter.restore();
}

const QString kRomans[] = {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
                           QStringLiteral("V"), QStringLiteral("VI"), QStringLiteral("VII"), QStringLiteral("VIII")};

void drawBackground(QPainter &painter)
{
    painter.fillRect(QRect(QPoint(), size()), kBackground);
}

void drawLines(QPainter &painter)
{
    const DeviceGrid grid(painter);
    const DevicePixels devicePixels(painter, grid);
    const int periodColumnRight = kColumnEdges.front();
    const int headerBottom = kRowEdges.front();

    outline(painter, grid, kOutlineLeft, kOutlineTop, kOutlineRight, kOutlineBottom);
    horizontalLine(painter, grid, headerBottom, kOutlineLeft, kOutlineRight);

    // Groups I to VII are divided in the header and in every row, empty or not.
    for (int column = 0; column <= kFirstGroupEightColumn; ++column)
        verticalLine(painter, grid, kColumnEdges[column], kOutlineTop, kOutlineBottom);

    // The period column is divided only where a period ends.
    for (const RowSpan &period : kPeriodRows)
        horizontalLine(painter, grid, kRowEdges[period.first], kOutlineLeft, periodColumnRight);
    for (int row = 1; row < kRowCount; ++row)
        horizontalLine(painter, grid, kRowEdges[row], periodColumnRight, kOutlineRight);

    // Group VIII is divided only beside the cells that hold an element.
    for (int row = 0; row < kRowCount; ++row) {
        for (int column = kFirstGroupEightColumn + 1; column < kColumnCount; ++column) {
            if (kMainGrid[row][column - 1] != 0 || kMainGrid[row][column] != 0)
                verticalLine(painter, grid, kColumnEdges[column], kRowEdges[row], kRowEdges[row + 1]);
        }
    }

    for (const SeriesStrip &strip : kSeriesStrips) {
        outline(painter, grid, kSeriesColumnEdges.front(), strip.top, kSeriesColumnEdges.back(), strip.bottom);
        for (int i = 1; i < kSeriesLength; ++i)
            verticalLine(painter, grid, kSeriesColumnEdges[i], strip.top, strip.bottom);
    }
}

void drawHeaders(QPainter &painter)
{
    const DeviceGrid grid(painter);
    painter.setPen(kTextColour);
    painter.setFont(fonts().numeral);

    const int headerTop = kOutlineTop;
    const int headerBottom = kRowEdges.front();
    for (int group = 0; group < kGroupCount; ++group) {
        const int left = kColumnEdges[group];
        const int right = group + 1 < kGroupCount ? kColumnEdges[group + 1] : kOutlineRight;
        drawCentredIn(painter, grid, kRomans[group], QRect(QPoint(left, headerTop), QPoint(right, headerBottom)));
    }

    for (int period = 0; period < int(kPeriodRows.size()); ++period) {
        const int top = kRowEdges[kPeriodRows[period].first];
        const int bottom = kRowEdges[kPeriodRows[period].last + 1];
        drawCentredIn(painter, grid, kRomans[period],
                      QRect(QPoint(kOutlineLeft, top), QPoint(kColumnEdges.front(), bottom)));
    }
}

void drawCaptions(QPainter &painter)
{
    static const QString captions[] = {QStringLiteral("* лантаноиды"), QStringLiteral("** актиноиды")};
    const DeviceGrid grid(painter);
    painter.setPen(kTextColour);
    painter.setFont(fonts().caption);
    for (int i = 0; i < int(kSeriesStrips.size()); ++i)
        drawCentred(painter, grid, captions[i], kCaptionCentreX, kSeriesStrips[i].captionBaseline,
                    kSeriesStrips[i].top);
}

void drawElements(QPainter &painter)
{
    const DeviceGrid grid(painter);
    const QFontMetricsF symbolMetrics(fonts().symbol, painter.device());
    const QFontMetricsF numberMetrics(fonts().number, painter.device());

    for (const ElementPlace &place : elementPlaces()) {
        const QRect &cell = place.cell; // the top-left lines belong to the cell
        const int leftLine = cell.left();
        const int topLine = cell.top();
        const int rightLine = cell.left() + cell.width();
        const int bottomLine = cell.top() + cell.height();

        const QString symbol = QString::fromLatin1(place.drawnSymbol);
        if (!symbol.isEmpty()) {
            const QRectF ink = symbolMetrics.tightBoundingRect(symbol);
            const int gapLeft = place.inSeriesStrip ? kSeriesSymbolGapLeft : kSymbolGapLeft;
            painter.setFont(fonts().symbol);
            painter.setPen(blockColour(place.block));
            painter.drawText(grid.logical(QPoint(grid.after(leftLine, qRound(leftLine + 1 + gapLeft - ink.left())),
                                                 grid.before(bottomLine, bottomLine - kSymbolGapBelow))),
                             symbol);
        }

        const QString number = QString::number(place.number);
        const QRectF ink = numberMetrics.tightBoundingRect(number);
        const int gapAbove = place.inSeriesStrip ? kSeriesNumberGapAbove : kNumberGapAbove;
        painter.setFont(fonts().number);
        painter.setPen(kTextColour);
        painter.drawText(grid.logical(QPoint(grid.before(rightLine, qRound(rightLine - kNumberGapRight - ink.right())),
                                             grid.after(topLine, qRound(topLine + 1 + gapAbove - ink.top())))),
                         number);
    }
}

} // namespace

QFont typeface()
{
    return fonts().symbol;
}

QSize size()
{
    return QSize(kCanvasWidth, kCanvasHeight);
}

QImage image(qreal devicePixelRatio)
{
    QImage image(size() * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&image);
    draw(painter);
    return image;
}

void draw(QPainter &painter)
{
    drawBackground(painter);
    drawLines(painter);
    drawHeaders(painter);
    drawCaptions(painter);
    drawElements(painter);
}

} // namespace kelvarion::TablePicture
