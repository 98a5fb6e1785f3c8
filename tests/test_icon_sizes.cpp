// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The icon at each size the build installs, against the way the README says
// each size is made from the 32 x 32 art: the art itself at 32, each of its
// pixels repeated at 64, 128 and 256, nearest-neighbour at 48, and filtered
// down below 32 (at 16 each pixel the mean of the four under it).
#include <QImage>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>

namespace {

using Channels = std::array<int, 4>;

// Compared with alpha premultiplied, as filtering mixes colours: a
// transparent pixel adds nothing to the colour of its neighbours' mean.
Channels channels(QRgb pixel)
{
    const QRgb p = qPremultiply(pixel);
    return {qAlpha(p), qRed(p), qGreen(p), qBlue(p)};
}

QImage art()
{
    return QImage(QStringLiteral(KELVARION_ICON_ART)).convertToFormat(QImage::Format_ARGB32);
}

QImage installed(int size)
{
    return QImage(QStringLiteral("%1/%2x%2/apps/example.kelvarion.kelvarion.png").arg(KELVARION_ICON_DIR).arg(size))
        .convertToFormat(QImage::Format_ARGB32);
}

QString at(int x, int y)
{
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

// Whether the image is the art resampled by nearest neighbour, column x and
// row y showing the art's column and row source(x) and source(y).
template<typename Source>
bool resampledAs(const QImage &image, const QImage &source, Source sourceOf)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != source.pixel(sourceOf(x), sourceOf(y)))
                return false;
        }
    }
    return true;
}

} // namespace

class TestIconSizes : public QObject
{
    Q_OBJECT

private slots:
    void artReadAsDrawn();
    void eachSizeInstalled_data();
    void eachSizeInstalled();
    void wholeMultiplesRepeatEachPixel_data();
    void wholeMultiplesRepeatEachPixel();
    void size48IsNearestNeighbour();
    void size16IsTheMeanOfEachFour();
    void smallSizesAreFilteredDown_data();
    void smallSizesAreFilteredDown();
};

// A few of the art's pixels as kelvarion.xpm draws them, so that the rules
// below are held against the art as drawn.
void TestIconSizes::artReadAsDrawn()
{
    const QImage source = art();
    QCOMPARE(source.size(), QSize(32, 32));
    QCOMPARE(source.pixel(0, 0), qRgba(0, 0, 0, 0));
    QCOMPARE(source.pixel(1, 0), qRgb(0xA0, 0xA0, 0xA0));
    QCOMPARE(source.pixel(1, 1), qRgb(0x70, 0x70, 0x70));
    QCOMPARE(source.pixel(5, 4), qRgb(0xFF, 0xFF, 0x00));
    QCOMPARE(source.pixel(7, 7), qRgb(0xE0, 0x00, 0x00));
    QCOMPARE(source.pixel(21, 2), qRgb(0x00, 0x00, 0xE0));
}

void TestIconSizes::eachSizeInstalled_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

// Every size is a square of its size; 32 is the art itself.
void TestIconSizes::eachSizeInstalled()
{
    QFETCH(int, size);
    const QImage image = installed(size);
    QVERIFY2(!image.isNull(), "no icon of this size in the build tree");
    QCOMPARE(image.size(), QSize(size, size));
    if (size == 32)
        QCOMPARE(image, art());
}

void TestIconSizes::wholeMultiplesRepeatEachPixel_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("factor");
    QTest::newRow("64") << 64 << 2;
    QTest::newRow("128") << 128 << 4;
    QTest::newRow("256") << 256 << 8;
}

// Pixel art scaled by a whole factor: each pixel a factor x factor square of
// its colour, never a blend of two.
void TestIconSizes::wholeMultiplesRepeatEachPixel()
{
    QFETCH(int, size);
    QFETCH(int, factor);
    const QImage image = installed(size);
    const QImage source = art();
    QCOMPARE(image.size(), QSize(size, size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (image.pixel(x, y) != source.pixel(x / factor, y / factor))
                QFAIL(qPrintable(at(x, y) + QStringLiteral(" is not the art's pixel ") + at(x / factor, y / factor)));
        }
    }
}

// 1.5 times the art: every other column and row of the art shown twice, the
// rest once, each pixel one of the art's. Nearest neighbour as either
// convention takes it: the pixel's corner or its centre mapped onto the art.
void TestIconSizes::size48IsNearestNeighbour()
{
    const QImage image = installed(48);
    const QImage source = art();
    QCOMPARE(image.size(), QSize(48, 48));
    const bool byCorner = resampledAs(image, source, [](int i) { return i * 2 / 3; });
    const bool byCentre = resampledAs(image, source, [](int i) { return (2 * i + 1) / 3; });
    QVERIFY2(byCorner || byCentre, "the 48 px icon is not the art resampled by nearest neighbour");
}

// Half the art: each pixel the mean of the 2 x 2 pixels of the art it stands
// for (to within rounding), so a pixel over an edge is a blend of both sides.
void TestIconSizes::size16IsTheMeanOfEachFour()
{
    const QImage image = installed(16);
    const QImage source = art();
    QCOMPARE(image.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Channels got = channels(image.pixel(x, y));
            Channels sum{};
            for (const QPoint under : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const Channels c = channels(source.pixel(2 * x + under.x(), 2 * y + under.y()));
                for (int k = 0; k < 4; ++k)
                    sum[k] += c[k];
            }
            for (int k = 0; k < 4; ++k) {
                if (std::abs(4 * got[k] - sum[k]) > 4 + 2)
                    QFAIL(qPrintable(at(x, y) + QStringLiteral(" is not the mean of the art's four pixels under it")));
            }
        }
    }
}

void TestIconSizes::smallSizesAreFilteredDown_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 22, 24})
        QTest::addRow("%d", size) << size;
}

// Below 32 the art is filtered down: each pixel lies between the darkest and
// the lightest of the art's pixels it covers, one over a patch of one colour
// is that colour, and some pixels over edges are blends, of a colour the art
// has nowhere (where one pixel of the art were picked for each, none would be).
void TestIconSizes::smallSizesAreFilteredDown()
{
    QFETCH(int, size);
    const QImage image = installed(size);
    const QImage source = art();
    QCOMPARE(image.size(), QSize(size, size));
    QSet<QRgb> palette;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            palette.insert(source.pixel(x, y));
    }
    bool blended = false;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The art's pixels this one covers, in whole pixels.
            const int left = x * 32 / size, right = ((x + 1) * 32 + size - 1) / size;
            const int top = y * 32 / size, bottom = ((y + 1) * 32 + size - 1) / size;
            Channels low{255, 255, 255, 255}, high{};
            for (int sy = top; sy < bottom; ++sy) {
                for (int sx = left; sx < right; ++sx) {
                    const Channels c = channels(source.pixel(sx, sy));
                    for (int k = 0; k < 4; ++k) {
                        low[k] = std::min(low[k], c[k]);
                        high[k] = std::max(high[k], c[k]);
                    }
                }
            }
            const Channels got = channels(image.pixel(x, y));
            for (int k = 0; k < 4; ++k) {
                if (got[k] < low[k] || got[k] > high[k])
                    QFAIL(qPrintable(at(x, y) + QStringLiteral(" is no mix of the art's pixels under it")));
            }
            if (low == high && got != low)
                QFAIL(qPrintable(at(x, y) + QStringLiteral(" is not the one colour of the art under it")));
            blended = blended || !palette.contains(image.pixel(x, y));
        }
    }
    QVERIFY2(blended, "no pixel is a blend: the art was picked from, not filtered down");
}

QTEST_GUILESS_MAIN(TestIconSizes)
#include "test_icon_sizes.moc"
