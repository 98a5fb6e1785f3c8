// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The table at whole and fractional device pixel ratios: every line as many
// whole device pixels thick as the ratio rounded (halves up, at least one),
// starting on the device pixel nearest to where its logical pixel starts; the
// texts inside their cells; a click on a device pixel opens the cell drawn
// there. The lines' device pixels are the reference's, typed in for each
// ratio. The picture is drawn for each ratio in this process; the clicks need
// the screen's ratio, so CTest runs clicksOpenTheCellDrawnThere and
// contactLabelsCoverTheirEdges again under several QT_SCALE_FACTOR values.
#include "elements/periodic_layout.h"
#include "info_window/form1.h"
#include "table_window/frm_kelvarion_v01.h"
#include "table_window/picture/table_picture.h"
#include "tests/pixel_probes.h"
#include "tests/reference/reference_data.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <vector>

using namespace kelvarion;
namespace ref = kelvarion::reference;

namespace {

const QRgb kBackground = ref::kBackground;
const QRgb kBlack = ref::kBlack;

// Where a logical line of the table begins in device pixels, from the
// reference; a line the reference lacks fails the test that asks.
int lineAt(int logical, qreal ratio)
{
    const int device = ref::deviceLine(logical, ratio);
    if (device < 0)
        qFatal("no reference for the line at %d, ratio %g", logical, ratio);
    return device;
}

int widthAt(qreal ratio)
{
    return ref::deviceLineWidth(ratio);
}

// Where a text's logical pixel falls, for probes that allow a pixel of play.
int near(int logical, qreal ratio)
{
    return int(std::floor(logical * ratio + 0.5));
}

// Where lines cross another line, its neighbours are that other line: the
// places of the reference's lines across and along.
std::vector<int> linePlaces(bool vertical)
{
    std::vector<int> places;
    for (const ref::Segment &line : ref::drawnLines()) {
        if (line.vertical == vertical && std::find(places.begin(), places.end(), line.at) == places.end())
            places.push_back(line.at);
    }
    return places;
}

bool onLine(const std::vector<int> &logicalLines, int device, qreal ratio)
{
    for (int line : logicalLines) {
        const int start = lineAt(line, ratio);
        if (device >= start && device < start + widthAt(ratio))
            return true;
    }
    return false;
}

// The device pixels of an element's cell: from its left and top lines up to,
// not including, its right and bottom ones.
QRect deviceCell(int number, qreal ratio)
{
    const ref::Lines l = ref::linesOf(number);
    return QRect(QPoint(lineAt(l.left, ratio), lineAt(l.top, ratio)),
                 QPoint(lineAt(l.right, ratio) - 1, lineAt(l.bottom, ratio) - 1));
}

// The element whose cell holds each device pixel of the picture, or 0.
std::vector<int> expectedElements(QSize canvas, qreal ratio)
{
    std::vector<int> map(std::size_t(canvas.width()) * std::size_t(canvas.height()), 0);
    for (int number = ref::kFirstElement; number <= ref::kLastElement; ++number) {
        const QRect cell = deviceCell(number, ratio);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            std::fill_n(map.begin() + y * canvas.width() + cell.left(), cell.width(), number);
    }
    return map;
}

using testing::inkBox;
using testing::isDark;
using testing::isInk;

// The blank inside four lines, in device pixels.
QRect blankBetween(int left, int top, int right, int bottom, qreal ratio)
{
    const int w = widthAt(ratio);
    return QRect(QPoint(lineAt(left, ratio) + w, lineAt(top, ratio) + w),
                 QPoint(lineAt(right, ratio) - 1, lineAt(bottom, ratio) - 1));
}

// A gap of logical pixels at ratio 1 in device pixels at another: the texts'
// glyphs are hinted anew at each size, so one logical pixel of play.
bool inProportion(int device, qreal low, qreal high, qreal ratio)
{
    return device >= (low - 1) * ratio - 1e-9 && device <= (high + 1) * ratio + 1e-9;
}

QString describe(const char *what, int value, qreal low, qreal high, qreal ratio)
{
    return QStringLiteral("%1 is %2 device pixels, not %3..%4 logical ones at ratio %5 give or take one")
        .arg(QLatin1String(what))
        .arg(value)
        .arg(low)
        .arg(high)
        .arg(ratio);
}

void addPictureRatios()
{
    QTest::addColumn<qreal>("ratio");
    for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        QTest::addRow("%g", ratio) << ratio;
}

} // namespace

class TestFractionalScales : public QObject
{
    Q_OBJECT

private slots:
    void lineWidthAndPlace_data();
    void lineWidthAndPlace();
    void devicePixelToElement_data();
    void devicePixelToElement();
    void everyDevicePixelMapsToTheCellDrawnThere_data();
    void everyDevicePixelMapsToTheCellDrawnThere();

    void linesEvenAndOnWholePixels_data();
    void linesEvenAndOnWholePixels();
    void noLineWhereTheTableIsUndivided_data();
    void noLineWhereTheTableIsUndivided();
    void textsInsideTheirCellsInProportion_data();
    void textsInsideTheirCellsInProportion();
    void headersAndCaptionsInsideTheirPlaces_data();
    void headersAndCaptionsInsideTheirPlaces();

    void clicksOpenTheCellDrawnThere_data();
    void clicksOpenTheCellDrawnThere();
    void contactLabelsCoverTheirEdges_data();
    void contactLabelsCoverTheirEdges();

private:
    QImage picture(qreal ratio);

    qreal m_ratio = 0;
    QImage m_picture;
};

QImage TestFractionalScales::picture(qreal ratio)
{
    if (m_ratio != ratio) {
        m_picture = TablePicture::image(ratio);
        m_ratio = ratio;
    }
    return m_picture;
}

void TestFractionalScales::lineWidthAndPlace_data()
{
    QTest::addColumn<qreal>("ratio");
    // 4/3: Xft.dpi 128.
    for (const qreal ratio : {1.0, 1.25, 4.0 / 3, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0, 3.5, 4.0})
        QTest::addRow("%.3g", ratio) << ratio;
}

void TestFractionalScales::lineWidthAndPlace()
{
    QFETCH(qreal, ratio);
    QCOMPARE(deviceLineWidth(ratio), widthAt(ratio));
    for (const bool vertical : {true, false}) {
        for (const int line : linePlaces(vertical))
            QCOMPARE(deviceEdge(line, ratio), lineAt(line, ratio));
    }
}

void TestFractionalScales::devicePixelToElement_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("number");

    // At 1.5 by hand: the line at x 79 covers device columns 119 and 120, the
    // one at y 61 rows 92 and 93; H and Li end at column 118.
    QTest::newRow("1.5: Li, last column before its right line") << 1.5 << QPoint(118, 99) << 3;
    QTest::newRow("1.5: Be, on its left line") << 1.5 << QPoint(119, 99) << 4;
    QTest::newRow("1.5: H, last row before its bottom line") << 1.5 << QPoint(80, 91) << 1;
    QTest::newRow("1.5: Li, on its top line") << 1.5 << QPoint(80, 92) << 3;
    QTest::newRow("1.5: period column beside Li") << 1.5 << QPoint(41, 99) << 0;
    QTest::newRow("1.5: Fe, top-left on its lines") << 1.5 << QPoint(578, 191) << 26;
    QTest::newRow("1.5: Fe, last pixel before its lines") << 1.5 << QPoint(653, 239) << 26;
    QTest::newRow("1.5: Co, on its left line") << 1.5 << QPoint(654, 239) << 27;
    QTest::newRow("1.5: Lr, last pixel") << 1.5 << QPoint(883, 739) << 103;
    QTest::newRow("1.5: right outline beside Lr") << 1.5 << QPoint(884, 739) << 0;
    QTest::newRow("1.5: bottom line below Lr") << 1.5 << QPoint(883, 740) << 0;

    // At every ratio: each corner of a few cells, and the pixel beyond it.
    struct Cell
    {
        const char *name;
        int number;
        int rightOf, below;
    };
    const Cell cells[] = {
        {"H", 1, 0, 3},     {"Li", 3, 4, 11},  {"He", 2, 0, 10}, {"Fe", 26, 27, 0}, {"Ni", 28, 0, 0},
        {"107", 107, 0, 0}, {"Ce", 58, 59, 0}, {"Lu", 71, 0, 0}, {"Lr", 103, 0, 0},
    };
    for (qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        const auto s = [ratio](int logical) { return lineAt(logical, ratio); };
        for (const Cell &c : cells) {
            const ref::Lines l = ref::linesOf(c.number);
            const QPoint topLeft(s(l.left), s(l.top));
            const QPoint bottomRight(s(l.right) - 1, s(l.bottom) - 1);
            QTest::addRow("%g: %s top-left", ratio, c.name) << ratio << topLeft << c.number;
            QTest::addRow("%g: %s bottom-right", ratio, c.name) << ratio << bottomRight << c.number;
            QTest::addRow("%g: %s top-right", ratio, c.name)
                << ratio << QPoint(bottomRight.x(), topLeft.y()) << c.number;
            QTest::addRow("%g: %s bottom-left", ratio, c.name)
                << ratio << QPoint(topLeft.x(), bottomRight.y()) << c.number;
            QTest::addRow("%g: right of %s", ratio, c.name)
                << ratio << QPoint(s(l.right), bottomRight.y()) << c.rightOf;
            QTest::addRow("%g: below %s", ratio, c.name) << ratio << QPoint(bottomRight.x(), s(l.bottom)) << c.below;
        }
        QTest::addRow("%g: left of H", ratio) << ratio << QPoint(s(28) - 1, s(28)) << 0;
        QTest::addRow("%g: above H", ratio) << ratio << QPoint(s(28), s(28) - 1) << 0;
        QTest::addRow("%g: left of Ce", ratio) << ratio << QPoint(s(9) - 1, s(396)) << 0;
        QTest::addRow("%g: above Ce", ratio) << ratio << QPoint(s(9), s(396) - 1) << 0;
    }
}

void TestFractionalScales::devicePixelToElement()
{
    QFETCH(qreal, ratio);
    QFETCH(QPoint, pixel);
    QFETCH(int, number);
    QCOMPARE(elementAtDevicePixel(pixel, ratio), number);
    // The toolkit reports a pointer on device pixel d as d / ratio.
    QCOMPARE(devicePixelAt(QPointF(pixel) / ratio, ratio), pixel);
}

void TestFractionalScales::everyDevicePixelMapsToTheCellDrawnThere_data()
{
    addPictureRatios();
}

void TestFractionalScales::everyDevicePixelMapsToTheCellDrawnThere()
{
    QFETCH(qreal, ratio);
    const QSize canvas = ref::kPictureSize * ratio;
    const std::vector<int> expectedAt = expectedElements(canvas, ratio);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const QPoint pixel(x, y);
            const int expected = expectedAt[std::size_t(y) * std::size_t(canvas.width()) + std::size_t(x)];
            if (elementAtDevicePixel(pixel, ratio) != expected)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) maps to %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(elementAtDevicePixel(pixel, ratio))
                                     .arg(expected)));
        }
    }
}

void TestFractionalScales::linesEvenAndOnWholePixels_data()
{
    addPictureRatios();
    for (qreal ratio : {4.0 / 3, 2.25, 3.5, 4.0})
        QTest::addRow("%.3g", ratio) << ratio;
}

void TestFractionalScales::linesEvenAndOnWholePixels()
{
    QFETCH(qreal, ratio);
    const QImage image = TablePicture::image(ratio);
    const int w = widthAt(ratio);
    const std::vector<int> rowLines = linePlaces(false), columnLines = linePlaces(true);
    for (const ref::Segment &line : ref::drawnLines()) {
        const int at = lineAt(line.at, ratio);
        const int from = lineAt(line.from, ratio);
        const int to = lineAt(line.to, ratio) + w - 1;
        const auto pixel = [&](int across, int along) {
            return line.vertical ? image.pixel(across, along) : image.pixel(along, across);
        };
        const auto where = [&](int along) {
            return qPrintable(
                QStringLiteral("line %1 at ratio %2, device pixel %3 along it").arg(line.name).arg(ratio).arg(along));
        };
        for (int along = from; along <= to; ++along) {
            for (int across = at; across < at + w; ++across)
                QVERIFY2(pixel(across, along) == kBlack, where(along));
            // Beside the line the background, unless another line crosses there.
            if (!(line.vertical ? onLine(rowLines, along, ratio) : onLine(columnLines, along, ratio))) {
                QVERIFY2(pixel(at - 1, along) == kBackground, where(along));
                QVERIFY2(pixel(at + w, along) == kBackground, where(along));
            }
        }
        // And it ends where it should.
        for (int across = at; across < at + w; ++across) {
            QVERIFY2(pixel(across, from - 1) == kBackground, where(from - 1));
            QVERIFY2(pixel(across, to + 1) == kBackground, where(to + 1));
        }
    }
}

void TestFractionalScales::noLineWhereTheTableIsUndivided_data()
{
    addPictureRatios();
}

void TestFractionalScales::noLineWhereTheTableIsUndivided()
{
    QFETCH(qreal, ratio);
    const QImage image = picture(ratio);
    const int w = widthAt(ratio);
    const auto s = [ratio](int logical) { return lineAt(logical, ratio); };
    // A gap's ends: just past a line where one borders it, else the device
    // pixel where its logical pixel begins.
    const auto first = [&](int logical) {
        return ref::deviceLine(logical - 1, ratio) >= 0 ? s(logical - 1) + w : near(logical, ratio);
    };
    const auto last = [&](int logical) {
        return ref::deviceLine(logical + 1, ratio) >= 0 ? s(logical + 1) - 1 : near(logical + 1, ratio) - 1;
    };
    for (const ref::Segment &gap : ref::undividedGaps()) {
        const int atFrom = s(gap.at), atTo = s(gap.at) + w - 1;
        const int alongFrom = first(gap.from), alongTo = last(gap.to);
        const QRect placed = gap.vertical ? QRect(QPoint(atFrom, alongFrom), QPoint(atTo, alongTo))
                                          : QRect(QPoint(alongFrom, atFrom), QPoint(alongTo, atTo));
        QVERIFY2(inkBox(image, placed, [](QRgb p) { return p == kBlack; }).isEmpty(),
                 qPrintable(QStringLiteral("%1 at ratio %2").arg(gap.name).arg(ratio)));
    }
}

void TestFractionalScales::textsInsideTheirCellsInProportion_data()
{
    addPictureRatios();
}

void TestFractionalScales::textsInsideTheirCellsInProportion()
{
    QFETCH(qreal, ratio);
    const QImage image = picture(ratio);
    static const QRegularExpression reachesBelow(QStringLiteral("[gpy(]"));

    for (int number = ref::kFirstElement; number <= ref::kLastElement; ++number) {
        const ref::Lines lines = ref::linesOf(number);
        const int top = lines.top;
        const QRect blank = blankBetween(lines.left, lines.top, lines.right, lines.bottom, ratio);
        const bool inSeriesStrip = ref::inSeriesStrip(number);
        const QString name = ref::cellName(number);
        const auto why = [&](const QString &what) { return qPrintable(QStringLiteral("%1: %2").arg(name, what)); };

        // Nothing of the texts comes within a logical pixel of the lines.
        const QRect all = inkBox(image, blank, [](QRgb p) { return p != kBackground; });
        QVERIFY2(!all.isEmpty(), why(QStringLiteral("empty")));
        const int closest = std::min({all.left() - blank.left(), all.top() - blank.top(), blank.right() - all.right(),
                                      blank.bottom() - all.bottom()});
        QVERIFY2(closest >= ratio, why(QStringLiteral("ink %1 device pixels from a line").arg(closest)));

        // The number: 5 logical pixels below the top line (4 in the strips),
        // ending 4 to 12 left of the right line, digits 8 high.
        const bool blackLabel = ref::block(number) == ref::Block::F;
        const QRect numberArea(QPoint(blank.left() + (blackLabel ? blank.width() / 3 : 0), blank.top()),
                               QPoint(blank.right(), near(top + 14, ratio) - (blackLabel ? 1 : 0)));
        const QRect digits = inkBox(image, numberArea, blackLabel ? isDark : isInk);
        QVERIFY2(!digits.isEmpty(), why(QStringLiteral("no number")));
        const int gapAbove = inSeriesStrip ? 4 : 5;
        const int numberTop = digits.top() - blank.top();
        QVERIFY2(inProportion(numberTop, gapAbove, gapAbove, ratio),
                 why(describe("gap above the number", numberTop, gapAbove, gapAbove, ratio)));
        const int numberRight = blank.right() - digits.right();
        QVERIFY2(inProportion(numberRight, 4, 12, ratio),
                 why(describe("gap right of the number", numberRight, 4, 12, ratio)));
        QVERIFY2(inProportion(digits.height(), 8, 8, ratio),
                 why(describe("digit height", digits.height(), 8, 8, ratio)));

        const QString label = ref::drawnSymbol(number);
        if (label.isEmpty())
            continue;
        // The symbol: 7 above the bottom line, 7 to 13 right of the left one
        // (4 to 6 in the strips), capitals 12 high.
        const auto symbolInk = [blackLabel](QRgb p) { return blackLabel ? isDark(p) : isInk(p) && !isDark(p); };
        const QRect symbol =
            inkBox(image, QRect(QPoint(blank.left(), near(top + 14, ratio)), blank.bottomRight()), symbolInk);
        QVERIFY2(!symbol.isEmpty(), why(QStringLiteral("no symbol")));
        const int symbolLeft = symbol.left() - blank.left();
        const qreal low = inSeriesStrip ? 4 : 7, high = inSeriesStrip ? 6 : 13;
        QVERIFY2(inProportion(symbolLeft, low, high, ratio),
                 why(describe("gap left of the symbol", symbolLeft, low, high, ratio)));
        if (!label.contains(reachesBelow)) {
            const int symbolBelow = blank.bottom() - symbol.bottom();
            QVERIFY2(inProportion(symbolBelow, 7, 7, ratio),
                     why(describe("gap below the symbol", symbolBelow, 7, 7, ratio)));
            QVERIFY2(inProportion(symbol.height(), 12, 12, ratio),
                     why(describe("capital height", symbol.height(), 12, 12, ratio)));
        }
    }
}

void TestFractionalScales::headersAndCaptionsInsideTheirPlaces_data()
{
    addPictureRatios();
}

void TestFractionalScales::headersAndCaptionsInsideTheirPlaces()
{
    QFETCH(qreal, ratio);
    const QImage image = picture(ratio);
    const auto s = [ratio](int logical) { return near(logical, ratio); };

    // Group headers and period numerals: 9 high, centred in their blanks,
    // with a blank pixel at least between them and the lines.
    struct Place
    {
        const char *name;
        int left, top, right, bottom;
    };
    const auto &groups = ref::kGroupEdges;
    const auto &periods = ref::kPeriodEdges;
    const int top = ref::kHeaderTop, bottom = ref::kHeaderBottom;
    const int left = ref::kOutlineLeft, right = ref::kPeriodColumnRight;
    const Place places[] = {
        {"header I", groups[0], top, groups[1], bottom},    {"header VII", groups[6], top, groups[7], bottom},
        {"header VIII", groups[7], top, groups[8], bottom}, {"period I", left, periods[0], right, periods[1]},
        {"period IV", left, periods[3], right, periods[4]}, {"period VII", left, periods[6], right, periods[7]},
    };
    for (const Place &p : places) {
        const QRect blank = blankBetween(p.left, p.top, p.right, p.bottom, ratio);
        const QRect ink = inkBox(image, blank, isInk);
        const QString why = QStringLiteral("%1 at ratio %2: ink %3..%4 x %5..%6 in %7..%8 x %9..%10")
                                .arg(QLatin1String(p.name))
                                .arg(ratio)
                                .arg(ink.left())
                                .arg(ink.right())
                                .arg(ink.top())
                                .arg(ink.bottom())
                                .arg(blank.left())
                                .arg(blank.right())
                                .arg(blank.top())
                                .arg(blank.bottom());
        QVERIFY2(ink.left() > blank.left() && ink.right() < blank.right(), qPrintable(why));
        QVERIFY2(ink.top() > blank.top() && ink.bottom() < blank.bottom(), qPrintable(why));
        QVERIFY2(inProportion(inkBox(image, blank, isDark).height(), 9, 9, ratio), qPrintable(why));
        // Centred within a logical pixel, give or take a device pixel.
        QVERIFY2(qAbs((ink.top() - blank.top()) - (blank.bottom() - ink.bottom())) <= 2 * ratio + 1, qPrintable(why));
        QVERIFY2(qAbs((ink.left() - blank.left()) - (blank.right() - ink.right())) <= 2 * ratio + 1, qPrintable(why));
    }

    // The captions: centred on x 296, their letters between y 376 and 388
    // (440 and 452), give or take a logical pixel.
    struct Caption
    {
        int top, bottom, lineAbove, lineBelow;
    };
    for (const Caption &c : {Caption{376, 388, 358, 396}, Caption{440, 452, 429, 460}}) {
        const QRect band(QPoint(0, lineAt(c.lineAbove, ratio) + widthAt(ratio)),
                         QPoint(image.width() - 1, lineAt(c.lineBelow, ratio) - 1));
        const QRect caption = inkBox(image, band, isDark);
        const QString why = QStringLiteral("caption at y %1, ratio %2: %3..%4 x %5..%6")
                                .arg(c.top)
                                .arg(ratio)
                                .arg(caption.left())
                                .arg(caption.right())
                                .arg(caption.top())
                                .arg(caption.bottom());
        QVERIFY2(caption.top() >= s(c.top) - ratio && caption.bottom() < s(c.bottom + 1) + ratio, qPrintable(why));
        QVERIFY2(qAbs(caption.center().x() - 296 * ratio) <= ratio + 1, qPrintable(why));
    }
}

void TestFractionalScales::clicksOpenTheCellDrawnThere_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QRect>("lines"); // the cell's left, top, right and bottom lines at ratio 1
    QTest::addColumn<QString>("nextTitle"); // of the cell right of it, if any
    const auto row = [](const char *name, int number, int next) {
        const ref::Lines l = ref::linesOf(number);
        QTest::newRow(name) << ref::capName(number) << QRect(QPoint(l.left, l.top), QPoint(l.right, l.bottom))
                            << (next ? ref::capName(next) : QString());
    };
    row("H", 1, 0);
    row("Li", 3, 4);
    row("Be", 4, 5);
    row("Sc", 21, 22);
    row("Fe", 26, 27);
    row("Kr", 36, 0);
    row("La", 57, 72);
    row("107", 107, 0);
    row("Ce", 58, 59);
    row("Lr", 103, 0);
}

void TestFractionalScales::clicksOpenTheCellDrawnThere()
{
    QFETCH(QString, title);
    QFETCH(QRect, lines);
    QFETCH(QString, nextTitle);

    QPointer<frmKelvarionV01> window = new frmKelvarionV01;
    const auto cleanup = qScopeGuard([&] {
        if (Form1 *form = Form1::current())
            form->cmdClose_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete window;
    });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QWindow *handle = window->windowHandle();
    const qreal ratio = window->devicePixelRatioF();
    const int w = widthAt(ratio);
    const auto s = [ratio](int logical) { return lineAt(logical, ratio); };

    static ulong timestamp = 0;
    // A press and a release on one device pixel, as the window system reports it.
    const auto click = [&](QPoint device) {
        const QPointF local = QPointF(device) / ratio;
        const QPointF global = handle->mapToGlobal(local);
        timestamp += 10000; // far apart: never a double click
        qt_handleMouseEvent(handle, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                            int(timestamp));
        qt_handleMouseEvent(handle, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                            int(timestamp + 1));
        QCoreApplication::processEvents();
    };
    const auto opens = [&](QPoint device, const QString &wanted) -> QString {
        click(device);
        Form1 *form = Form1::current();
        const QString opened = form ? form->windowTitle() : QString();
        if (form) {
            form->cmdClose_Click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return opened == wanted ? QString()
                                : QStringLiteral("device pixel (%1, %2) at ratio %3 opened \"%4\", not \"%5\"")
                                      .arg(device.x())
                                      .arg(device.y())
                                      .arg(ratio)
                                      .arg(opened, wanted);
    };

    // Just inside the drawn lines at every corner, and on the cell's own left
    // and top lines.
    const QRect inside(QPoint(s(lines.left()) + w, s(lines.top()) + w),
                       QPoint(s(lines.right()) - 1, s(lines.bottom()) - 1));
    for (const QPoint corner :
         {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight(),
          QPoint(s(lines.left()), inside.center().y()), QPoint(inside.center().x(), s(lines.top()))}) {
        const QString failure = opens(corner, title);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    // The pixel right of the last one, on the next line, is the next cell's.
    const QString failure = opens(QPoint(s(lines.right()), inside.bottom()), nextTitle);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// What the window system is given below the table at the screen's ratio, read
// back from the window: each contact label fills the device pixels at its
// edges, where the picture of it could fall a pixel short of the part of a
// pixel that it reaches, leaving what the backing store held before.
void TestFractionalScales::contactLabelsCoverTheirEdges_data()
{
    QTest::addColumn<QRect>("label"); // in the main window, at ratio 1
    for (int i = 0; i < ref::kContactLabelCount; ++i)
        QTest::addRow("Label%d", i + 4) << ref::contactLabel(i).geometry;
}

void TestFractionalScales::contactLabelsCoverTheirEdges()
{
    QFETCH(QRect, label);
    frmKelvarionV01 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = window.devicePixelRatioF();
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), (QSizeF(ref::kMainWindowSize) * ratio).toSize());

    const QRgb labelColour = qRgb(128, 128, 255);
    const QRgb windowColour = window.palette().color(QPalette::Window).rgb();
    const int top = int(std::ceil(label.top() * ratio));
    const int bottom = int(std::floor((label.top() + label.height()) * ratio));
    // The text begins at the label's left edge; its right edge is clear.
    const int x = int(std::ceil((label.left() + label.width()) * ratio)) - 1;
    {
        for (int y = top; y < bottom; ++y) {
            const QRgb pixel = shown.pixel(x, y);
            QVERIFY2(pixel == labelColour || pixel == windowColour,
                     qPrintable(QStringLiteral("device pixel (%1, %2) at ratio %3 is #%4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(ratio)
                                    .arg(pixel & 0xffffff, 6, 16, QLatin1Char('0'))));
        }
    }
}

QTEST_MAIN(TestFractionalScales)
#include "test_fractional_scales.moc"
