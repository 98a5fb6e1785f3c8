// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_window/frm_kelvarion_v01.h"
#include "table_window/picture/built_in_pictures.h"
#include "table_window/picture/table_picture.h"
#include "tests/pixel_probes.h"
#include "tests/reference/reference_data.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>

using namespace kelvarion;
namespace ref = kelvarion::reference;

namespace {

// Expected colours come from the reference data and not from the drawing under test. Pixels are
// compared with them for exact equality, so a blended edge pixel counts as none of them.
const QRgb kBackground = ref::kBackground;
const QRgb kBlack = ref::kBlack;
const QRgb kS = ref::symbolColour(ref::Block::S);
const QRgb kP = ref::symbolColour(ref::Block::P);
// The f block has no constant here, because its labels are black and colour alone cannot tell them
// from digits and lines.
const QRgb kD = ref::symbolColour(ref::Block::D);

using testing::inkBox;
using testing::isDark;
using testing::isInk;

// Both ends of the area are included, so an area filled with the colour gives width times height,
// which is what the callers compare with. The area must lie inside the image.
int count(const QImage &image, const QRect &area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

// Has to equal the background of the window's labels exactly, since whole label images are
// compared.
const QColor kLabelBlue(128, 128, 255);

// What a contact label must look like, as Qt's own label paints it: black
// text in font, left-aligned and centred from top to bottom, on the labels'
// blue.
QImage plainLabel(const QString &text, const QFont &font, QSize size, qreal ratio)
{
    QLabel label(text);
    label.setFont(font);
    QPalette colours = label.palette();
    colours.setColor(QPalette::Window, kLabelBlue);
    colours.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(colours);
    label.setAutoFillBackground(true);
    label.resize(size);
    // The image is measured in device pixels, and QSize rounds the product: a side of 13 at ratio
    // 1.5 gives 19.5 and becomes 20.
    QImage image(size * ratio, QImage::Format_RGB32);
    // Must be set before rendering. Without it the label would be painted at its logical size,
    // filling only the upper left part of the image at ratios above 1.
    image.setDevicePixelRatio(ratio);
    label.render(&image);
    return image;
}

// The dialog face's narrow cut at 8.25 pt, where Liberation Sans Narrow is
// installed, and whatever fontconfig puts in its place elsewhere.
QFont narrowFace()
{
    QFont font(QStringLiteral("Liberation Sans Narrow"));
    font.setStyleHint(QFont::SansSerif);
    // The integer setter cannot hold 8.25, and another size would change the glyphs and fail the
    // exact comparisons.
    font.setPointSizeF(8.25);
    return font;
}

} // namespace

// Checks the table picture in three ways: the drawing against measured reference positions and
// colours, the built-in run-length images against what is drawn now, and the main window against
// both the picture and Qt's own labels. Most position tests read m_picture, which initTestCase
// draws once before them. A slot ending in _data fills the rows for the test of the same name,
// which then runs once for each row.
class TestTablePicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void linesWhereTheyBelong_data();
    void linesWhereTheyBelong();
    void backgroundWhereNothingIsDrawn_data();
    void backgroundWhereNothingIsDrawn();
    void symbolsInTheirBlockColour_data();
    void symbolsInTheirBlockColour();
    void noBlockColourOutsideTheCells();
    void textsSitWhereTheyShould_data();
    void textsSitWhereTheyShould();
    void headerAndCaptionHeights();
    void drawnAfreshAtTwiceTheRatio();
    void mainWindowShowsThePicture();
    void builtInTableIsThePictureDrawnNow_data();
    void builtInTableIsThePictureDrawnNow();
    void otherRatiosAreDrawnNow_data();
    void otherRatiosAreDrawnNow();
    void builtInLabelsAreTheLabelsDrawnNow_data();
    void builtInLabelsAreTheLabelsDrawnNow();
    void labelsShowTheirTextInTheirFont();

private:
    // The picture at ratio 1, where a logical pixel is a device pixel, so reference coordinates
    // index it directly. It is set in initTestCase and only read afterwards.
    QImage m_picture;
};

void TestTablePicture::initTestCase()
{
    m_picture = TablePicture::image(1);
    // A failure here stops the whole run, so the later tests can read pixels by reference
    // coordinates without checking bounds.
    QCOMPARE(m_picture.size(), ref::kPictureSize);
}

void TestTablePicture::linesWhereTheyBelong_data()
{
    QTest::addColumn<QLine>("segment");
    QTest::addColumn<bool>("drawn");
    // A segment holds one fixed coordinate and a range along the other axis. With at 45, from 10
    // and to 20, a horizontal one runs from (10, 45) to (20, 45), a vertical one from (45, 10) to
    // (45, 20).
    const auto line = [](const ref::Segment &s) {
        return s.vertical ? QLine(s.at, s.from, s.at, s.to) : QLine(s.from, s.at, s.to, s.at);
    };
    for (const ref::Segment &s : ref::drawnLines())
        QTest::addRow("line %s", qPrintable(s.name)) << line(s) << true;
    for (const ref::Segment &s : ref::undividedGaps())
        QTest::addRow("no line: %s", qPrintable(s.name)) << line(s) << false;
}

void TestTablePicture::linesWhereTheyBelong()
{
    QFETCH(QLine, segment);
    QFETCH(bool, drawn);
    // A rectangle made from two points includes both, so a line from (10, 45) to (20, 45) becomes
    // 11 x 1 and needs 11 black pixels. Normalising covers a segment given from its far end.
    const QRect area = QRect(segment.p1(), segment.p2()).normalized();
    const int blacks = count(m_picture, area, kBlack);
    // A drawn line must be black without a break, while an undivided gap may not hold a single
    // black pixel. A partly black line fails in both cases.
    if (drawn)
        QCOMPARE(blacks, area.width() * area.height());
    else
        QCOMPARE(blacks, 0);
}

void TestTablePicture::backgroundWhereNothingIsDrawn_data()
{
    // The rectangles are given as x, y, width and height, and they stop just short of the
    // neighbouring lines: columns 0 to 8 are left of the outline, which stands at x 9.
    QTest::addColumn<QRect>("area");
    QTest::newRow("above the outline") << QRect(0, 0, 598, 12);
    QTest::newRow("left of the outline") << QRect(0, 0, 9, 501);
    QTest::newRow("right of the outline") << QRect(590, 0, 8, 501);
    QTest::newRow("below the actinides") << QRect(0, 494, 598, 7);
    QTest::newRow("between block and caption") << QRect(0, 359, 598, 16);
    QTest::newRow("corner above period column") << QRect(10, 13, 18, 15);
    QTest::newRow("period I, group II") << QRect(80, 29, 50, 32);
    QTest::newRow("period I, group VII") << QRect(335, 29, 50, 32);
    // Three places of 50 px and the two columns between them make 152, so this row also shows that
    // no dividing lines are drawn there. Group VIII in row 10 does the same with four places: 4 x
    // 50 + 3 = 203.
    QTest::newRow("period I, group VIII empty") << QRect(386, 29, 152, 32);
    QTest::newRow("row 4, fourth VIII place") << QRect(539, 128, 50, 32);
    QTest::newRow("row 10, group VIII") << QRect(386, 326, 203, 32);
    QTest::newRow("between the strips") << QRect(0, 430, 598, 9);
}

void TestTablePicture::backgroundWhereNothingIsDrawn()
{
    QFETCH(QRect, area);
    QCOMPARE(count(m_picture, area, kBackground), area.width() * area.height());
}

void TestTablePicture::symbolsInTheirBlockColour_data()
{
    // Has to supply the int column "number", which the test fetches.
    ref::addElementRows();
}

void TestTablePicture::symbolsInTheirBlockColour()
{
    QFETCH(int, number);
    const ref::Lines l = ref::linesOf(number);
    const QRect inside = l.interior();
    const bool hasLabel = !ref::drawnSymbol(number).isEmpty();

    // A labelled s-block cell, for example, needs at least 10 pixels of kS and none of kP or kD.
    // In a cell without a label all three counts must be 0.
    for (QRgb colour : {kS, kP, kD}) {
        const int n = count(m_picture, inside, colour);
        if (hasLabel && colour == ref::symbolColour(ref::block(number)))
            QVERIFY2(n >= 10, qPrintable(QStringLiteral("%1 pixels of its block colour").arg(n)));
        else
            QCOMPARE(n, 0);
    }
    // Every cell shows its number in black at the upper right.
    const QRect upperRight(QPoint(l.left + inside.width() / 2, l.top + 1), QPoint(l.right - 1, l.top + 13));
    QVERIFY(inkBox(m_picture, upperRight, isDark).width() >= 2);
    // Intersecting the ink with the upper right area leaves it unchanged only if all of it already
    // lies there, so a stray mark elsewhere in the cell fails.
    if (!hasLabel) // 106 and 107: nothing but the number
        QCOMPARE(inkBox(m_picture, inside, isInk) & upperRight, inkBox(m_picture, inside, isInk));
}

void TestTablePicture::noBlockColourOutsideTheCells()
{
    for (int y = 0; y < m_picture.height(); ++y) {
        for (int x = 0; x < m_picture.width(); ++x) {
            const QRgb pixel = m_picture.pixel(x, y);
            // The cell tests look only inside cells. This walk finds block colours that spill onto
            // lines, headers, captions or margins, where elementAt gives 0.
            if (pixel == kS || pixel == kP || pixel == kD)
                QVERIFY2(ref::elementAt(QPoint(x, y)) != 0, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
}

void TestTablePicture::textsSitWhereTheyShould_data()
{
    ref::addElementRows();
}

void TestTablePicture::textsSitWhereTheyShould()
{
    QFETCH(int, number);
    const ref::Lines l = ref::linesOf(number);
    const QRect inside = l.interior();
    const bool inSeriesStrip = ref::inSeriesStrip(number);

    // The number: black digits 8 px high, 5 px below the top line (4 in the
    // strips), ending 4 to 12 px left of the right line.
    const QRect numberArea(QPoint(l.left + 1, l.top + 1), QPoint(l.right - 1, l.top + 13));
    const QString label = ref::drawnSymbol(number);
    // For a black label the search below drops the left third of the area and its last row,
    // because isDark would take the label's ink for digits. Coloured labels are not dark and need
    // no such cut.
    const bool blackLabel = ref::block(number) == ref::Block::F;
    // A black label's parentheses may reach the number's rows; look right of them.
    const QRect digits =
        inkBox(m_picture, blackLabel ? numberArea.adjusted(inside.width() / 3, 0, 0, -1) : numberArea, isDark);
    QVERIFY(!digits.isEmpty());
    QCOMPARE(digits.height(), 8);
    // Counts the blank rows between line and digits: with the line at 61 and the digits beginning
    // at 67, the gap is 67 - 61 - 1 = 5.
    QCOMPARE(digits.top() - l.top - 1, inSeriesStrip ? 4 : 5);
    // The last column inside the cell is l.right - 1. With the right line at 79 and the digits
    // ending at 70, the gap is 8.
    const int rightGap = l.right - 1 - digits.right();
    QVERIFY2(rightGap >= 4 && rightGap <= 12, qPrintable(QString::number(rightGap)));

    if (label.isEmpty())
        return;

    // The symbol: capitals 12 px high, 7 px above the bottom line, beginning
    // 7 to 13 px right of the left line (4 to 6 in the strips).
    const auto symbolInk = [&](QRgb pixel) { return blackLabel ? isDark(pixel) : isInk(pixel) && !isDark(pixel); };
    // Begins on the row after numberArea ends, so the number's digits are not measured as part of
    // the symbol.
    const QRect symbolArea(QPoint(l.left + 1, l.top + 14), QPoint(l.right - 1, l.bottom - 1));
    const QRect symbol = inkBox(m_picture, symbolArea, symbolInk);
    QVERIFY(symbol.right() < l.right && symbol.bottom() < l.bottom);
    const int leftGap = symbol.left() - l.left - 1;
    if (inSeriesStrip)
        QVERIFY2(leftGap >= 4 && leftGap <= 6, qPrintable(QString::number(leftGap)));
    else
        QVERIFY2(leftGap >= 7 && leftGap <= 13, qPrintable(QString::number(leftGap)));

    // Descenders and parentheses reach below the letters' bottom.
    static const QRegularExpression reachesBelow(QStringLiteral("[gpy(]"));
    // For labels with such characters the ink box ends below the capitals, so its bottom and
    // height say nothing about the 7 px and 12 px rule.
    if (!label.contains(reachesBelow)) {
        QCOMPARE(l.bottom - 1 - symbol.bottom(), 7);
        QCOMPARE(symbol.height(), 12);
    }
}

void TestTablePicture::headerAndCaptionHeights()
{
    // Group header I and period numeral I: 9 px high, centred in their spans.
    const QRect header = inkBox(m_picture, QRect(QPoint(29, 13), QPoint(78, 27)), isDark);
    QCOMPARE(header.height(), 9);
    // The span has 15 rows and the header takes 9, leaving 6 blank. An even remainder cannot
    // differ by one, so this asks for exactly 3 above and 3 below.
    QVERIFY(qAbs((header.top() - 13) - (27 - header.bottom())) <= 1);
    // Centred within a pixel: the blank on either side differs by two at most.
    QVERIFY2(qAbs((header.left() - 29) - (78 - header.right())) <= 2,
             qPrintable(QStringLiteral("%1..%2").arg(header.left()).arg(header.right())));

    const QRect numeral = inkBox(m_picture, QRect(QPoint(10, 29), QPoint(27, 60)), isDark);
    QCOMPARE(numeral.height(), 9);
    // Here 32 rows less 9 leave 23, which cannot be halved, so 11 and 12 in either order is the
    // only split that passes.
    QVERIFY(qAbs((numeral.top() - 29) - (60 - numeral.bottom())) <= 1);

    // Every period numeral, "VII" too, keeps clear of the column's lines.
    const auto &periodEdges = ref::kPeriodEdges;
    // Neighbouring edges enclose one period, so there is one span fewer than there are edges.
    for (int i = 0; i + 1 < int(std::size(periodEdges)); ++i) {
        const QRect span(QPoint(ref::kOutlineLeft + 1, periodEdges[i] + 1),
                         QPoint(ref::kPeriodColumnRight - 1, periodEdges[i + 1] - 1));
        const QRect ink = inkBox(m_picture, span, isInk);
        // The column's inside runs from x 10 to 27, so these limits keep at least one blank column
        // on each side. isInk is used because it also takes in ink that isDark leaves out.
        QVERIFY2(ink.left() >= 11 && ink.right() <= 26, qPrintable(QStringLiteral("period %1").arg(i + 1)));
        QVERIFY2(qAbs((ink.top() - span.top()) - (span.bottom() - ink.bottom())) <= 1,
                 qPrintable(QStringLiteral("period %1: rows %2..%3").arg(i + 1).arg(ink.top()).arg(ink.bottom())));
    }

    // Each caption is centred on x 296 within its band; its lower-case
    // letters are 7 px high, the asterisks above them.
    for (int bandTop : {376, 440}) {
        // The search reaches 10 rows above the band and 6 below its permitted end, so a caption
        // that has slipped is found whole and fails the next check instead of being cut to fit.
        const QRect caption = inkBox(m_picture, QRect(QPoint(0, bandTop - 10), QPoint(597, bandTop + 18)), isDark);
        QVERIFY2(caption.top() >= bandTop && caption.bottom() <= bandTop + 12,
                 qPrintable(QStringLiteral("%1..%2").arg(caption.top()).arg(caption.bottom())));
        QVERIFY(qAbs(caption.center().x() - 296) <= 1);
        // The x-height: the rows where the letter "н" (right of the asterisks) has ink.
        int rows = 0;
        // Looks at the right half of the caption only and counts a row when it has at least 3 pure
        // black pixels, so a row with just a speck or two does not add to the height.
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            rows += count(m_picture, QRect(caption.center().x(), y, caption.width() / 2, 1), kBlack) >= 3;
        QCOMPARE(rows, 7);
    }
}

void TestTablePicture::drawnAfreshAtTwiceTheRatio()
{
    const QImage twice = TablePicture::image(2);
    QCOMPARE(twice.size(), ref::kPictureSize * 2);
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    // A 1 px line covers exactly two device pixels, with background either side.
    const int y = 45 * 2;
    // Logical column 79 covers device columns 158 and 159, while 157 belongs to column 78 and 160
    // to column 80. Device row 90 is logical row 45, inside the first period.
    QCOMPARE(twice.pixel(157, y), kBackground);
    QCOMPARE(twice.pixel(158, y), kBlack);
    QCOMPARE(twice.pixel(159, y), kBlack);
    QCOMPARE(twice.pixel(160, y), kBackground);
    // The iron symbol is twice as tall and is not a pixel-doubled copy.
    const QRect fe = ref::linesOf(26).cell();
    // Leaves out the top 14 logical rows of the cell, which hold the number, and scales the rest
    // to device pixels.
    const QRect area(fe.left() * 2, (fe.top() + 14) * 2, fe.width() * 2, (fe.height() - 14) * 2);
    const QRect symbol = inkBox(twice, area, [](QRgb p) { return isInk(p) && !isDark(p); });
    // Twice the 12 px of a capital at ratio 1, with one pixel allowed either way.
    QVERIFY(qAbs(symbol.height() - 24) <= 1);
    // The fast transformation repeats each pixel as a 2 x 2 block without blending. Had the
    // picture been enlarged that way and not drawn again, the count below would be 0.
    const QImage doubled = m_picture.scaled(m_picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int differing = 0;
    for (int yy = area.top(); yy <= area.bottom(); ++yy)
        for (int xx = area.left(); xx <= area.right(); ++xx)
            differing += twice.pixel(xx, yy) != doubled.pixel(xx, yy);
    QVERIFY(differing > 20);
}

void TestTablePicture::mainWindowShowsThePicture()
{
    frmKelvarionV01 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = window.devicePixelRatioF();
    QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), ref::kMainWindowSize * ratio);

    const QImage expected = TablePicture::image(ratio);
    // Every third pixel in both directions is compared, about a ninth of them. The width is the
    // window's and the height the picture's, since the strip below shows something else.
    for (int y = 0; y < int(ref::kPictureSize.height() * ratio); y += 3)
        for (int x = 0; x < int(ref::kMainWindowSize.width() * ratio); x += 3)
            QCOMPARE(shown.pixel(x, y), expected.pixel(x, y));

    // Only the strip below the picture shows the button face.
    const QRgb face = window.palette().color(QPalette::Window).rgb();
    QCOMPARE(shown.pixel(int(5 * ratio), int(510 * ratio)), face);
    QCOMPARE(shown.pixel(int(590 * ratio), int(520 * ratio)), face);
    // The picture's rows end at 500, so this is the first row below it and shows that the picture
    // does not run over.
    QCOMPARE(shown.pixel(int(300 * ratio), int(501 * ratio)), face);
}

void TestTablePicture::builtInTableIsThePictureDrawnNow_data()
{
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 1.5, 2.0})
        QTest::addRow("ratio %g", ratio) << ratio;
}

void TestTablePicture::builtInTableIsThePictureDrawnNow()
{
    QFETCH(qreal, ratio);
    const RunLengthImage runs = BuiltInPictures::builtInTable(ratio);
    QVERIFY(!runs.isNull());
    QCOMPARE(runs.devicePixelRatio(), ratio);
    // Any change to the drawing, its fonts or its colours that is not carried over into the
    // built-in data fails here.
    QCOMPARE(runs.toImage(), TablePicture::image(ratio));
    // Far smaller than the image it stands for.
    QVERIFY(runs.data().size() < TablePicture::image(ratio).sizeInBytes() / 3);
}

void TestTablePicture::otherRatiosAreDrawnNow_data()
{
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.1, 1.25, 1.75, 3.0})
        QTest::addRow("ratio %g", ratio) << ratio;
}

void TestTablePicture::otherRatiosAreDrawnNow()
{
    QFETCH(qreal, ratio);
    // Shows first that nothing is built in for this ratio, so the image compared below can only
    // have been drawn. A ratio that gains built-in data belongs in the list of the test above.
    QVERIFY(BuiltInPictures::builtInTable(ratio).isNull());
    const RunLengthImage runs = BuiltInPictures::builtInOrDrawnTable(ratio);
    QCOMPARE(runs.devicePixelRatio(), ratio);
    QCOMPARE(runs.toImage(), TablePicture::image(ratio));
}

void TestTablePicture::builtInLabelsAreTheLabelsDrawnNow_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("address");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("size");
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        for (int address = 0; address < ref::kContactLabelCount; ++address) {
            const ref::ContactLabel label = ref::contactLabel(address);
            QTest::addRow("address %d, ratio %g", address, ratio)
                << ratio << address << label.text << label.geometry.size();
        }
    }
}

void TestTablePicture::builtInLabelsAreTheLabelsDrawnNow()
{
    QFETCH(qreal, ratio);
    QFETCH(int, address);
    QFETCH(QString, text);
    QFETCH(QSize, size);
    const RunLengthImage builtIn = BuiltInPictures::builtInContactLabel(address, ratio);
    QVERIFY(!builtIn.isNull());
    // The same rounded product that plainLabel uses for its image, so the two sizes agree at
    // fractional ratios as well.
    QCOMPARE(builtIn.deviceSize(), size * ratio);
    // Built in or not (ratio 1 on a scaled screen hints differently), the
    // image a label takes is Qt's own label with its text, drawn now.
    QCOMPARE(BuiltInPictures::builtInOrDrawnContactLabel(address, ratio).toImage(),
             plainLabel(text, narrowFace(), size, ratio));
}

void TestTablePicture::labelsShowTheirTextInTheirFont()
{
    frmKelvarionV01 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qreal ratio = window.devicePixelRatioF();
    // The order matters: the position in this array is the address passed to contactLabel, so
    // Label4 is address 0 and Label6 is address 2.
    QLabel *labels[] = {window.Label4, window.Label5, window.Label6};
    for (int i = 0; i < ref::kContactLabelCount; ++i) {
        const QString text = ref::contactLabel(i).text;
        QCOMPARE(labels[i]->text(), text);
        const QImage shown = labels[i]->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, plainLabel(text, narrowFace(), labels[i]->size(), ratio));
    }

    // In another font, a label is drawn in that font.
    QFont bold = narrowFace();
    bold.setBold(true);
    const QImage before = window.Label5->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // No wait is needed after this, because grab renders the widget at once with its current font.
    window.Label5->setFont(bold);
    const QImage after = window.Label5->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Rules out a bold face that looks no different from the regular one; with such a face the
    // next comparison would pass even if the label ignored its new font.
    QVERIFY(after != before);
    QCOMPARE(after, plainLabel(ref::contactLabel(1).text, bold, window.Label5->size(), ratio));
}

// Supplies main with the application object that the widgets here need. The moc file is included
// at the end because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestTablePicture)
#include "test_table_picture.moc"
