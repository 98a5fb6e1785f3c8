// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "elements/element_list.h"
#include "tests/reference/reference_data.h"

#include <QTest>

#include <algorithm>
#include <limits>
#include <utility>

using kelvarion::ElementList;
namespace reference = kelvarion::reference;

// Checks the program's three element lists against the hand-typed reference tables. Lengths come
// first, then every entry by position, then indices outside the lists, which must give empty text.
// The _data functions supply rows to the tests of the same name, and the lists are reached only
// through ElementList's static getters, at() and size(), so no state passes between tests.
class TestElementLists : public QObject
{
    Q_OBJECT

private slots:
    void lengths();
    void entries_data();
    void entries();
    void outsideTheListIsEmpty_data();
    void outsideTheListIsEmpty();
    void everyIndexIsSafe();
};

void TestElementLists::lengths()
{
    QCOMPARE(ElementList::names().size(), reference::kNameCount);
    QCOMPARE(ElementList::titles().size(), reference::kNameCount);
    QCOMPARE(ElementList::meltingTemperatures().size(), reference::kTemperatureCount);

    // The longest texts are 14, 11 and 12 characters long.
    const auto longest = [](const ElementList &list) {
        qsizetype length = 0;
        // Starting from zero, an empty list reports a longest text of 0.
        for (qint16 i = 0; i < list.size(); ++i)
            length = std::max(length, list.at(i).size());
        return length;
    };
    QCOMPARE(longest(ElementList::titles()), 14);
    QCOMPARE(longest(ElementList::names()), 11);
    QCOMPARE(longest(ElementList::meltingTemperatures()), 12);
}

void TestElementLists::entries_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");

    // Every entry of every list, lstMT's missing ones included, against the
    // reference: a changed or swapped text fails the row that names it.
    for (int i = 0; i < reference::kNameCount; ++i) {
        QTest::addRow("lstCapName %d", i) << "lstCapName" << i << reference::capName(i);
        QTest::addRow("lstName %d", i) << "lstName" << i << reference::name(i);
        // This list is shorter, so for rows 106 to 114 the reference supplies an empty string, and
        // the program must do the same.
        QTest::addRow("lstMT %d", i) << "lstMT" << i << reference::meltingTemperature(i);
    }
}

void TestElementLists::entries()
{
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(QString, expected);
    // The last branch takes whatever is not named before it, so a list added to entries_data needs
    // a branch of its own here.
    const ElementList held = list == "lstCapName" ? ElementList::titles()
        : list == "lstName"                       ? ElementList::names()
                                                  : ElementList::meltingTemperatures();
    QCOMPARE(held.at(qint16(index)), expected);
}

void TestElementLists::outsideTheListIsEmpty_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("int16 min") << int(std::numeric_limits<qint16>::min());
    // One past the end for names and titles; for the temperatures, which end at 105, it lies well
    // beyond.
    QTest::newRow("115, one past names") << 115;
    QTest::newRow("int16 max") << int(std::numeric_limits<qint16>::max());
}

void TestElementLists::outsideTheListIsEmpty()
{
    QFETCH(int, index);
    // The column holds int because QFETCH must name the column's exact type; the values all fit in
    // qint16.
    const auto i = qint16(index);
    QCOMPARE(ElementList::names().at(i), QString());
    QCOMPARE(ElementList::titles().at(i), QString());
    QCOMPARE(ElementList::meltingTemperatures().at(i), QString());
}

void TestElementLists::everyIndexIsSafe()
{
    // Every entry holds text; every index outside the list gives none.
    const std::pair<ElementList, int> lists[] = {{ElementList::names(), reference::kNameCount},
                                                 {ElementList::titles(), reference::kNameCount},
                                                 {ElementList::meltingTemperatures(), reference::kTemperatureCount}};
    for (const auto &[list, length] : lists) {
        // The counter is an int because a qint16 could never exceed its own maximum, and the loop
        // would not end.
        for (int i = std::numeric_limits<qint16>::min(); i <= std::numeric_limits<qint16>::max(); ++i) {
            const QString text = list.at(qint16(i));
            // Tests both directions at once: text missing inside the list fails just as text found
            // outside it does.
            QCOMPARE(text.isEmpty(), i < 0 || i >= length);
        }
    }
}

QTEST_APPLESS_MAIN(TestElementLists)
#include "test_element_lists.moc"
