// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table_window/picture/run_length_image.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using kelvarion::RunLengthImage;

namespace {

const QRgb kBackground = qRgb(192, 192, 218);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kBlue = qRgb(0, 0, 204);
const QRgb kRed = qRgb(204, 0, 0);

// Lines and blocks of colour, rows repeated next to each other and apart, as
// in the table: w x h device pixels at ratio.
QImage sample(int width, int height, qreal ratio)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kBackground);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (y % 7 == 2 || x % 11 == 5)
                image.setPixel(x, y, kBlack);
            else if ((x / 4 + y / 3) % 5 == 0)
                image.setPixel(x, y, y < height / 2 ? kBlue : kRed);
        }
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

class TestRunLengthImage : public QObject
{
    Q_OBJECT

private slots:
    void keepsEveryPixel_data();
    void keepsEveryPixel();
    void runsThatDoNotAddUpAreRefused();
    void tooLargeIsNull();
    void paintCoversTheRowsAsked_data();
    void paintCoversTheRowsAsked();
};

void TestRunLengthImage::keepsEveryPixel_data()
{
    QTest::addColumn<QImage>("image");

    QImage flat(7, 5, QImage::Format_RGB32);
    flat.fill(kBackground);
    QTest::newRow("one colour") << flat;

    QImage column(1, 9, QImage::Format_RGB32);
    for (int y = 0; y < column.height(); ++y)
        column.setPixel(0, y, y % 3 ? kBlack : kBlue);
    QTest::newRow("one pixel wide") << column;

    // Every pixel its own colour: no run longer than one, no row repeated.
    QImage noise(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb(x * 6, y * 8, (x * 7 + y * 13) % 256));
    QTest::newRow("every pixel differs") << noise;

    // Rows that repeat, some next to each other and some apart.
    QImage lines(12, 8, QImage::Format_RGB32);
    lines.fill(kBackground);
    for (const int y : {1, 2, 6})
        for (int x = 2; x < 11; ++x)
            lines.setPixel(x, y, y == 6 ? kRed : kBlack);
    lines.setPixel(0, 7, kBlue);
    QTest::newRow("repeated rows") << lines;

    QTest::newRow("lines and blocks at 1.5") << sample(90, 60, 1.5);
}

void TestRunLengthImage::keepsEveryPixel()
{
    QFETCH(QImage, image);
    const RunLengthImage runs = RunLengthImage::encode(image);
    QVERIFY(!runs.isNull());
    QCOMPARE(runs.deviceSize(), image.size());
    QCOMPARE(runs.devicePixelRatio(), image.devicePixelRatio());
    QCOMPARE(runs.toImage(), image);
    // What a built-in resource holds reads back the same.
    QCOMPARE(RunLengthImage::fromData(runs.data(), image.devicePixelRatio()).toImage(), image);
}

void TestRunLengthImage::runsThatDoNotAddUpAreRefused()
{
    QImage image(10, 4, QImage::Format_RGB32);
    image.fill(kBackground);
    image.setPixel(3, 2, kBlack);
    const QByteArray good = RunLengthImage::encode(image).data();
    QVERIFY(!RunLengthImage::fromData(good, 1).isNull());

    QVERIFY(RunLengthImage::fromData(QByteArray(), 1).isNull());
    QVERIFY(RunLengthImage::fromData(good.left(good.size() - 4), 1).isNull()); // a run lost
    QByteArray longer = good;
    longer[good.size() - 4] = char(11); // the last run, longer than its row
    QVERIFY(RunLengthImage::fromData(longer, 1).isNull());
    QByteArray wider = good;
    wider[0] = char(11); // the width no row adds up to
    QVERIFY(RunLengthImage::fromData(wider, 1).isNull());
    QByteArray colour = good;
    colour[good.size() - 2] = char(9); // the last run names a colour past the palette
    QVERIFY(RunLengthImage::fromData(colour, 1).isNull());
}

void TestRunLengthImage::tooLargeIsNull()
{
    // The header holds the width and the height in 16 bits.
    QVERIFY(RunLengthImage::encode(QImage(65536, 1, QImage::Format_RGB32)).isNull());
    QVERIFY(RunLengthImage::encode(QImage()).isNull());
}

void TestRunLengthImage::paintCoversTheRowsAsked_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("area"); // logical pixels
    QTest::addColumn<int>("firstRow"); // device rows painted, the last one excluded
    QTest::addColumn<int>("endRow");

    QTest::newRow("whole, ratio 1") << 1.0 << QRect(0, 0, 300, 250) << 0 << 250;
    QTest::newRow("band, ratio 1") << 1.0 << QRect(100, 40, 30, 10) << 40 << 50;
    QTest::newRow("band, ratio 1.5") << 1.5 << QRect(0, 41, 10, 3) << 61 << 66;
    QTest::newRow("past the bottom, ratio 2") << 2.0 << QRect(0, 120, 150, 100) << 240 << 250;
    // More rows than the decoding buffer holds at once (32 KiB: 27 rows of 300).
    QTest::newRow("many rows, ratio 1") << 1.0 << QRect(0, 3, 300, 200) << 3 << 203;
}

void TestRunLengthImage::paintCoversTheRowsAsked()
{
    QFETCH(qreal, ratio);
    QFETCH(QRect, area);
    QFETCH(int, firstRow);
    QFETCH(int, endRow);

    const QImage expected = sample(300, 250, ratio);
    const RunLengthImage runs = RunLengthImage::encode(expected);
    QImage target(expected.size(), QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    const QRgb untouched = qRgb(1, 2, 3);
    target.fill(untouched);
    {
        QPainter painter(&target);
        runs.paint(painter, area);
    }
    for (int y = 0; y < target.height(); ++y) {
        const bool painted = y >= firstRow && y < endRow;
        for (int x = 0; x < target.width(); ++x) {
            if (painted ? target.pixel(x, y) != expected.pixel(x, y) : target.pixel(x, y) != untouched)
                QFAIL(qPrintable(QStringLiteral("device pixel %1, %2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestRunLengthImage)
#include "test_run_length_image.moc"
