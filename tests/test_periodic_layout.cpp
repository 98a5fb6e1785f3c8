#include "elements/periodic_layout.h"

#include <QSet>
#include <QTest>

using namespace kelvarion;

class TestPeriodicLayout : public QObject
{
    Q_OBJECT

private slots:
    void everyElementHasOneCell();
    void cellsLieOnTheGrid_data();
    void cellsLieOnTheGrid();
    void pointToCell_data();
    void pointToCell();
    void everyCellMapsBackToItself();
};

void TestPeriodicLayout::everyElementHasOneCell()
{
    const auto places = elementPlaces();
    QCOMPARE(places.size(), std::size_t(107));
    QSet<QString> names;
    for (int number = 1; number <= 107; ++number) {
        const ElementPlace &place = places[std::size_t(number - 1)];
        QCOMPARE(place.number, number);
        QVERIFY(QByteArray(place.cellName).startsWith("cmd"));
        names.insert(QString::fromLatin1(place.cellName));
        for (int other = number + 1; other <= 107; ++other)
            QVERIFY2(!place.cell.intersects(places[std::size_t(other - 1)].cell),
                     qPrintable(QStringLiteral("%1 overlaps %2").arg(number).arg(other)));
    }
    QCOMPARE(names.size(), 107);
}

void TestPeriodicLayout::cellsLieOnTheGrid_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QRect>("lines"); // left, top, right and bottom line
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("label");

    const auto lines = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r, b)); };
    QTest::newRow("H") << 1 << lines(28, 28, 79, 61) << QByteArray("cmdH") << QByteArray("H");
    QTest::newRow("He") << 2 << lines(538, 28, 589, 61) << QByteArray("cmdHe") << QByteArray("He");
    QTest::newRow("Fe") << 26 << lines(385, 127, 436, 160) << QByteArray("cmdFe") << QByteArray("Fe");
    QTest::newRow("Ni") << 28 << lines(487, 127, 538, 160) << QByteArray("cmdNi") << QByteArray("Ni");
    QTest::newRow("Kr") << 36 << lines(538, 160, 589, 193) << QByteArray("cmdKr") << QByteArray("Kr");
    QTest::newRow("La") << 57 << lines(130, 259, 181, 292) << QByteArray("cmdLa") << QByteArray("La*");
    QTest::newRow("Hf") << 72 << lines(181, 259, 232, 292) << QByteArray("cmdHf") << QByteArray("Hf");
    QTest::newRow("Ac") << 89 << lines(130, 325, 181, 358) << QByteArray("cmdAc") << QByteArray("Ac**");
    QTest::newRow("Ku") << 104 << lines(181, 325, 232, 358) << QByteArray("cmdKu") << QByteArray("(Ku)");
    QTest::newRow("Ns") << 105 << lines(232, 325, 283, 358) << QByteArray("cmdNs") << QByteArray("(Ns)");
    QTest::newRow("106") << 106 << lines(283, 325, 334, 358) << QByteArray("cmd106") << QByteArray("");
    QTest::newRow("107") << 107 << lines(334, 325, 385, 358) << QByteArray("cmd107") << QByteArray("");
    QTest::newRow("Ce") << 58 << lines(9, 396, 50, 429) << QByteArray("cmdCe") << QByteArray("Ce");
    QTest::newRow("Lu") << 71 << lines(542, 396, 589, 429) << QByteArray("cmdLu") << QByteArray("Lu");
    QTest::newRow("Th") << 90 << lines(9, 460, 50, 493) << QByteArray("cmdTh") << QByteArray("Th");
    QTest::newRow("No") << 102 << lines(501, 460, 542, 493) << QByteArray("cmdNo") << QByteArray("(No)");
    QTest::newRow("Lr") << 103 << lines(542, 460, 589, 493) << QByteArray("cmdLr") << QByteArray("(Lr)");
}

void TestPeriodicLayout::cellsLieOnTheGrid()
{
    QFETCH(int, number);
    QFETCH(QRect, lines);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, label);
    const ElementPlace &place = elementPlace(number);
    QCOMPARE(place.cell, QRect(lines.left(), lines.top(), lines.width() - 1, lines.height() - 1));
    QCOMPARE(QByteArray(place.cellName), name);
    QCOMPARE(QByteArray(place.drawnSymbol), label);
    QCOMPARE(place.inSeriesStrip, lines.top() >= 396);
}

void TestPeriodicLayout::pointToCell_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("number");

    QTest::newRow("Fe centre") << QPoint(410, 143) << 26;
    QTest::newRow("H top-left corner, on both lines") << QPoint(28, 28) << 1;
    QTest::newRow("H bottom-right pixel") << QPoint(78, 60) << 1;
    QTest::newRow("line between H and Li goes to Li") << QPoint(50, 61) << 3;
    QTest::newRow("line between Li and Be goes to Be") << QPoint(79, 70) << 4;
    QTest::newRow("He right line is outside") << QPoint(589, 40) << 0;
    QTest::newRow("period I, group II empty") << QPoint(100, 40) << 0;
    QTest::newRow("period I, group VII empty") << QPoint(360, 40) << 0;
    QTest::newRow("period I, group VIII empty") << QPoint(450, 40) << 0;
    QTest::newRow("row 2, group VIII empty") << QPoint(400, 70) << 0;
    QTest::newRow("row 4, fourth VIII place empty") << QPoint(560, 140) << 0;
    QTest::newRow("row 10, group VIII empty") << QPoint(560, 340) << 0;
    QTest::newRow("106 centre") << QPoint(308, 341) << 106;
    QTest::newRow("107 centre") << QPoint(360, 341) << 107;
    QTest::newRow("header row") << QPoint(100, 20) << 0;
    QTest::newRow("corner above period column") << QPoint(18, 20) << 0;
    QTest::newRow("period column") << QPoint(18, 140) << 0;
    QTest::newRow("main block bottom line") << QPoint(100, 358) << 0;
    QTest::newRow("caption") << QPoint(296, 382) << 0;
    QTest::newRow("Ce top-left") << QPoint(9, 396) << 58;
    QTest::newRow("Lu bottom-right pixel") << QPoint(588, 428) << 71;
    QTest::newRow("lanthanide bottom line") << QPoint(100, 429) << 0;
    QTest::newRow("left of the strips") << QPoint(8, 410) << 0;
    QTest::newRow("Lr centre") << QPoint(565, 476) << 103;
    QTest::newRow("below the actinides") << QPoint(300, 495) << 0;
    QTest::newRow("far outside") << QPoint(-5, 1000) << 0;
}

void TestPeriodicLayout::pointToCell()
{
    QFETCH(QPoint, point);
    QFETCH(int, number);
    QCOMPARE(elementAt(point), number);
}

void TestPeriodicLayout::everyCellMapsBackToItself()
{
    for (const ElementPlace &place : elementPlaces()) {
        const QRect &cell = place.cell;
        for (const QPoint &p : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight(), cell.center()})
            QCOMPARE(elementAt(p), place.number);
        QVERIFY(elementAt(cell.topLeft() - QPoint(1, 1)) != place.number);
        QVERIFY(elementAt(cell.bottomRight() + QPoint(1, 1)) != place.number);
    }
}

QTEST_APPLESS_MAIN(TestPeriodicLayout)
#include "test_periodic_layout.moc"
