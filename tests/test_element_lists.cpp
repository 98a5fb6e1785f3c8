#include "elements/element_list.h"

#include <QTest>

#include <algorithm>
#include <limits>

using kelvarion::ElementList;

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
    void titleIsSymbolBlankName();
};

void TestElementLists::lengths()
{
    QCOMPARE(ElementList::names().size(), 115);
    QCOMPARE(ElementList::titles().size(), 115);
    QCOMPARE(ElementList::meltingTemperatures().size(), 106);

    // The longest texts are 14, 11 and 12 characters long.
    const auto longest = [](const ElementList &list) {
        qsizetype length = 0;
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
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("temperature");

    // clang-format off
    QTest::newRow("placeholder") << 0 << "0" << "0" << "0";
    QTest::newRow("hydrogen") << 1 << "Водород" << "H Водород" << "14,01";
    QTest::newRow("helium") << 2 << "Гелий" << "He Гелий" << "0,95";
    QTest::newRow("iron") << 26 << "Железо" << "Fe Железо" << "1808";
    QTest::newRow("copper, decimal comma") << 29 << "Медь" << "Cu Медь" << "1356,6";
    QTest::newRow("tin, three decimals") << 50 << "Олово" << "Sn Олово" << "505,118";
    QTest::newRow("astatine, calculated") << 85 << "Астат" << "At Астат" << "575 (расчет)";
    QTest::newRow("americium, last value") << 95 << "Америций" << "Am Америций" << "1267";
    QTest::newRow("curium, no value") << 96 << "Кюрий" << "Cm Кюрий" << "-";
    QTest::newRow("berkelium, trailing blank") << 97 << "Берклий " << "Bk Берклий" << "-";
    QTest::newRow("rutherfordium, drawn Ku") << 104 << "Резерфордий" << "Rf Резерфордий" << "-";
    QTest::newRow("dubnium, last of lstMT") << 105 << "Дубний" << "Db Дубний" << "-";
    QTest::newRow("seaborgium, past lstMT") << 106 << "Сиборгий" << "Sg Сиборгий" << "";
    QTest::newRow("bohrium, past lstMT") << 107 << "Борий" << "Bh Борий" << "";
    QTest::newRow("meitnerium, unreached") << 109 << "Мейтнерий" << "Mt Мейтнерий" << "";
    QTest::newRow("110, number only") << 110 << "110" << "110 110" << "";
    QTest::newRow("114, last entry") << 114 << "114" << "114 114" << "";
    // clang-format on
}

void TestElementLists::entries()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, temperature);
    QCOMPARE(ElementList::names().at(qint16(index)), name);
    QCOMPARE(ElementList::titles().at(qint16(index)), title);
    QCOMPARE(ElementList::meltingTemperatures().at(qint16(index)), temperature);
}

void TestElementLists::outsideTheListIsEmpty_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("int16 min") << int(std::numeric_limits<qint16>::min());
    QTest::newRow("115, one past names") << 115;
    QTest::newRow("int16 max") << int(std::numeric_limits<qint16>::max());
}

void TestElementLists::outsideTheListIsEmpty()
{
    QFETCH(int, index);
    const auto i = qint16(index);
    QCOMPARE(ElementList::names().at(i), QString());
    QCOMPARE(ElementList::titles().at(i), QString());
    QCOMPARE(ElementList::meltingTemperatures().at(i), QString());
}

void TestElementLists::everyIndexIsSafe()
{
    const ElementList lists[] = {ElementList::names(), ElementList::titles(), ElementList::meltingTemperatures()};
    for (const ElementList &list : lists) {
        for (int i = std::numeric_limits<qint16>::min(); i <= std::numeric_limits<qint16>::max(); ++i) {
            const QString text = list.at(qint16(i));
            QCOMPARE(text.isEmpty(), i < 0 || i >= list.size());
        }
    }
}

void TestElementLists::titleIsSymbolBlankName()
{
    const ElementList names = ElementList::names();
    const ElementList titles = ElementList::titles();
    for (qint16 i = 1; i <= 114; ++i) {
        const QString title = titles.at(i);
        const qsizetype blank = title.indexOf(u' ');
        QVERIFY2(blank > 0, qPrintable(title));
        const QString symbol = title.left(blank);
        if (i == 97) {
            // The name keeps a trailing blank that the title does not.
            QCOMPARE(title + u' ', symbol + u' ' + names.at(i));
        } else {
            QCOMPARE(title, symbol + u' ' + names.at(i));
        }
        if (i < 110) {
            QVERIFY2(symbol.front().isUpper() && symbol.size() <= 2, qPrintable(title));
        }
    }
    // Only the numbered entries repeat their number as symbol.
    QCOMPARE(titles.at(110), QStringLiteral("110 110"));
}

QTEST_APPLESS_MAIN(TestElementLists)
#include "test_element_lists.moc"
