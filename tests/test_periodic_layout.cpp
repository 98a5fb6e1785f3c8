// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "elements/periodic_layout.h"
#include "tests/reference/reference_data.h"

#include <QTest>

using namespace kelvarion;
namespace ref = kelvarion::reference;

// Checks the element layout, its cell rectangles and its point lookup, against a separate
// reference. The reference is first checked against itself, then compared element by element and
// grid place by grid place, so empty places are covered too. A last table of literal pixel points
// tests the borders and the areas outside the cells without relying on the reference geometry. Qt
// Test runs each _data slot before the slot of the same name and then calls that slot once per
// row, so column names and types must match the QFETCH lines.
class TestPeriodicLayout : public QObject
{
    Q_OBJECT

private slots:
    void referenceAgreesWithItself();
    void everyElementInItsPlace_data();
    void everyElementInItsPlace();
    void everyPlaceOfTheMainBlock_data();
    void everyPlaceOfTheMainBlock();
    void pointToCell_data();
    void pointToCell();
};

// The reference is typed by hand: where two of its tables say the same
// thing, they must agree, or the typing slipped.
void TestPeriodicLayout::referenceAgreesWithItself()
{
    // Indexed by element number, hence the extra entry. Entry 0 collects the empty grid places and
    // is not checked.
    QList<int> seen(ref::kLastElement + 1, 0);
    for (int row = 0; row < ref::kRows; ++row)
        for (int column = 0; column < ref::kColumns; ++column)
            ++seen[ref::mainGrid(row, column)];
    for (int number = ref::kFirstElement; number <= ref::kLastElement; ++number) {
        const QString what = QStringLiteral("element %1").arg(number);
        if (ref::inSeriesStrip(number))
            ++seen[number];
        // A number left out gives 0. One typed twice in the grid, or present in both grid and
        // strip, gives 2.
        QVERIFY2(seen[number] == 1, qPrintable(what + " has not one place"));
        QCOMPARE(ref::elementAt(ref::linesOf(number).cell().center()), number);
        if (number <= 105)
            QVERIFY2(ref::block(number) != ref::Block::None, qPrintable(what + " has no block"));
        if (number <= 103) {
            // The drawn symbol may carry asterisks or parentheses that the caption lacks, so they
            // are stripped before symbol, space and trimmed name are joined.
            QString bare = ref::drawnSymbol(number);
            bare.remove(u'*').remove(u'(').remove(u')');
            QCOMPARE(bare + u' ' + ref::name(number).trimmed(), ref::capName(number));
        }
    }
}

void TestPeriodicLayout::everyElementInItsPlace_data()
{
    ref::addElementRows();
}

void TestPeriodicLayout::everyElementInItsPlace()
{
    QFETCH(int, number);
    // Must come before the indexing below: a failed QCOMPARE leaves the function, so a short table
    // is never read past its end.
    QCOMPARE(elementPlaces().size(), std::size_t(ref::kLastElement));
    // The table is ordered by number from 1, so element 26 sits at index 25.
    const ElementPlace &place = elementPlaces()[std::size_t(number - 1)];
    QCOMPARE(place.number, number);
    const ref::Lines lines = ref::linesOf(number);
    QCOMPARE(place.cell, lines.cell());
    QCOMPARE(QString::fromLatin1(place.cellName), ref::cellName(number));
    QCOMPARE(QString::fromLatin1(place.drawnSymbol), ref::drawnSymbol(number));
    QCOMPARE(place.inSeriesStrip, ref::inSeriesStrip(number));
    // The two Block enums are separate types compared as integers, so their enumerators must keep
    // matching values.
    if (ref::block(number) != ref::Block::None) // 106 and 107 draw no symbol
        QCOMPARE(int(place.block), int(ref::block(number)));

    // A click anywhere in the cell, its own lines included, finds it.
    const QRect cell = lines.cell();
    // QRect's right and bottom corners are the last pixels inside, so these points test both ends
    // of the cell.
    for (const QPoint &p : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight(), cell.center()})
        QCOMPARE(elementAt(p), number);
}

void TestPeriodicLayout::everyPlaceOfTheMainBlock_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    for (int row = 0; row < ref::kRows; ++row)
        for (int column = 0; column < ref::kColumns; ++column)
            QTest::addRow("row %d %s", row + 1, ref::columnName(column)) << row << column;
}

void TestPeriodicLayout::everyPlaceOfTheMainBlock()
{
    QFETCH(int, row);
    QFETCH(int, column);
    const QRect place = ref::mainLines(row, column).cell();
    const int expected = ref::mainGrid(row, column);
    for (const QPoint &p : {place.topLeft(), place.bottomRight(), place.center()})
        QCOMPARE(elementAt(p), expected);
    // An empty place expects 0, which has no table entry to look up.
    if (expected)
        QCOMPARE(elementPlace(expected).cell, place);
}

void TestPeriodicLayout::pointToCell_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("number");

    QTest::newRow("Fe centre") << QPoint(410, 143) << 26;
    QTest::newRow("H top-left corner, on both lines") << QPoint(28, 28) << 1;
    // A cell owns its top and left lines, while the right and bottom ones belong to the neighbour.
    // H spans x 28 to 78 and y 28 to 60, so y 61 is already Li.
    QTest::newRow("H bottom-right pixel") << QPoint(78, 60) << 1;
    QTest::newRow("line between H and Li goes to Li") << QPoint(50, 61) << 3;
    QTest::newRow("line between Li and Be goes to Be") << QPoint(79, 70) << 4;
    // With no neighbour to the right, the closing line belongs to no element and gives 0.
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

// No application object is created, so the layout code tested here has to work without one.
QTEST_APPLESS_MAIN(TestPeriodicLayout)
#include "test_periodic_layout.moc"
