// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "elements/type_ahead.h"

#include <QTest>

using kelvarion::matchTypedText;
using kelvarion::TypedTextMatch;

// Checks how typed text resolves to an element number, by symbol, by number or by the start of a
// Russian name. The data slot fills a table of inputs and expected results, and Qt Test calls the
// test slot once for each row, which passes the text to matchTypedText and compares both fields of
// the result. Each row stands alone: the whole text goes in at once and nothing is carried over
// from one row to the next. No pause is timed here; only the flag that tells a finished text from
// one that may go on is checked.
class TestTypeAhead : public QObject
{
    Q_OBJECT

private slots:
    void typedTextNamesItsElement_data();
    void typedTextNamesItsElement();
};

namespace {

// The expected outcome of a row. AfterPause and Never both stand for an incomplete match and
// differ only in the number: "f" gives 9, "q" gives 0.
enum Opens { AtOnce, AfterPause, Never };

} // namespace

// Lets the enum be a column type of the test table. It has to stand at global scope, outside the
// unnamed namespace, and before the first addColumn that uses the type.
Q_DECLARE_METATYPE(Opens)

void TestTypeAhead::typedTextNamesItsElement_data()
{
    // Each row below must stream its values in the order and with the types of these columns, and
    // QFETCH finds them again by these names.
    QTest::addColumn<QString>("typedText");
    QTest::addColumn<int>("number");
    QTest::addColumn<Opens>("opens");

    // Symbols as drawn, in any case.
    QTest::newRow("fe") << "fe" << 26 << AtOnce;
    QTest::newRow("Fe") << "Fe" << 26 << AtOnce;
    QTest::newRow("FE") << "FE" << 26 << AtOnce;
    QTest::newRow("fE") << "fE" << 26 << AtOnce;
    QTest::newRow("he") << "he" << 2 << AtOnce;
    QTest::newRow("u, no other symbol starts so") << "u" << 92 << AtOnce;
    QTest::newRow("W") << "W" << 74 << AtOnce;
    QTest::newRow("la, drawn La*") << "la" << 57 << AtOnce;
    QTest::newRow("ac, drawn Ac**") << "ac" << 89 << AtOnce;
    QTest::newRow("bk") << "bk" << 97 << AtOnce;
    QTest::newRow("no, drawn (No)") << "no" << 102 << AtOnce;
    QTest::newRow("lr, drawn (Lr)") << "lr" << 103 << AtOnce;
    QTest::newRow("LR") << "LR" << 103 << AtOnce;
    // Drawn otherwise than in the title: both name the element.
    QTest::newRow("ku, drawn (Ku)") << "ku" << 104 << AtOnce;
    QTest::newRow("rf, of the title") << "rf" << 104 << AtOnce;
    QTest::newRow("ns, drawn (Ns)") << "ns" << 105 << AtOnce;
    QTest::newRow("Db, of the title") << "Db" << 105 << AtOnce;
    QTest::newRow("sg, drawn as 106") << "sg" << 106 << AtOnce;
    QTest::newRow("BH, drawn as 107") << "BH" << 107 << AtOnce;
    // A symbol that starts others names its element after the pause.
    QTest::newRow("f: Fe, Fr, Fm") << "f" << 9 << AfterPause;
    QTest::newRow("F") << "F" << 9 << AfterPause;
    QTest::newRow("b: Be, Bh") << "b" << 5 << AfterPause;
    QTest::newRow("k: Kr, Ku") << "k" << 19 << AfterPause;
    QTest::newRow("n: Ne, No, Ns") << "n" << 7 << AfterPause;

    // Numbers.
    QTest::newRow("26") << "26" << 26 << AtOnce;
    QTest::newRow("20") << "20" << 20 << AtOnce;
    // Two digits are complete when no third can follow: "11" could only grow to 110 or beyond,
    // while "10" below still has 100 to 107 ahead of it.
    QTest::newRow("11: 110 has no cell") << "11" << 11 << AtOnce;
    QTest::newRow("100") << "100" << 100 << AtOnce;
    QTest::newRow("106") << "106" << 106 << AtOnce;
    QTest::newRow("107") << "107" << 107 << AtOnce;
    QTest::newRow("1: 10..19, 100..107") << "1" << 1 << AfterPause;
    QTest::newRow("2: 20..29") << "2" << 2 << AfterPause;
    QTest::newRow("9: 90..99") << "9" << 9 << AfterPause;
    QTest::newRow("10: 100..107") << "10" << 10 << AfterPause;

    // The start of the Russian name, in any case.
    QTest::newRow("жел") << "жел" << 26 << AtOnce;
    QTest::newRow("Жел") << "Жел" << 26 << AtOnce;
    QTest::newRow("ЖЕЛЕЗО") << "ЖЕЛЕЗО" << 26 << AtOnce;
    QTest::newRow("ж, no other name starts so") << "ж" << 26 << AtOnce;
    QTest::newRow("водород") << "водород" << 1 << AtOnce;
    QTest::newRow("си") << "си" << 106 << AtOnce;
    QTest::newRow("резерфордий") << "резерфордий" << 104 << AtOnce;
    QTest::newRow("иттр") << "иттр" << 39 << AtOnce;
    QTest::newRow("итте") << "итте" << 70 << AtOnce;
    QTest::newRow("калий, not the start of Калифорний") << "калий" << 19 << AtOnce;
    QTest::newRow("калиф") << "калиф" << 98 << AtOnce;
    // Listed with a blank after it.
    QTest::newRow("берклий") << "берклий" << 97 << AtOnce;
    QTest::newRow("Берк") << "Берк" << 97 << AtOnce;
    // A whole name that starts another names its element after the pause.
    QTest::newRow("бор: Борий") << "бор" << 5 << AfterPause;
    QTest::newRow("БОР") << "БОР" << 5 << AfterPause;
    QTest::newRow("бори") << "бори" << 107 << AtOnce;
    QTest::newRow("борий") << "борий" << 107 << AtOnce;

    // Texts that name nothing.
    QTest::newRow("0") << "0" << 0 << Never;
    QTest::newRow("00") << "00" << 0 << Never;
    // Digits are matched as typed, not by value: "26" names an element, but with a leading zero it
    // names none.
    QTest::newRow("026") << "026" << 0 << Never;
    QTest::newRow("108") << "108" << 0 << Never;
    QTest::newRow("109") << "109" << 0 << Never;
    QTest::newRow("110") << "110" << 0 << Never;
    // Text that runs past a valid number does not fall back to it, so 107 is not returned here.
    QTest::newRow("1070") << "1070" << 0 << Never;
    QTest::newRow("q") << "q" << 0 << Never;
    QTest::newRow("xx") << "xx" << 0 << Never;
    // A symbol has to be typed whole, even where just one begins so; a Russian name needs only a
    // start that no other shares, as "ж" above does.
    QTest::newRow("x: only the start of Xe") << "x" << 0 << Never;
    QTest::newRow("fee") << "fee" << 0 << Never;
    QTest::newRow("f2") << "f2" << 0 << Never;
    QTest::newRow("2f") << "2f" << 0 << Never;
    QTest::newRow("hs, 108 has no cell") << "hs" << 0 << Never;
    QTest::newRow("mt, 109 has no cell") << "mt" << 0 << Never;
    QTest::newRow("хассий, 108 has no cell") << "хассий" << 0 << Never;
    QTest::newRow("мейт, 109 has no cell") << "мейт" << 0 << Never;
    QTest::newRow("к: many names") << "к" << 0 << Never;
    // One more letter settles it: "калий" gives 19 and "калиф" gives 98 above.
    QTest::newRow("кали: Калий, Калифорний") << "кали" << 0 << Never;
    QTest::newRow("рад: Радон, Радий") << "рад" << 0 << Never;
    QTest::newRow("э: Эрбий, Эйнштейний") << "э" << 0 << Never;
    QTest::newRow("ге: Гелий, Германий") << "ге" << 0 << Never;
    QTest::newRow("железа") << "железа" << 0 << Never;
    QTest::newRow("empty") << "" << 0 << Never;
}

void TestTypeAhead::typedTextNamesItsElement()
{
    QFETCH(QString, typedText);
    QFETCH(int, number);
    QFETCH(Opens, opens);
    const TypedTextMatch match = matchTypedText(typedText);
    QCOMPARE(match.number, number);
    // Holds AfterPause and Never rows alike to false; the number compared before it is what tells
    // them apart.
    QCOMPARE(match.complete, opens == AtOnce);
}

QTEST_APPLESS_MAIN(TestTypeAhead)
#include "test_type_ahead.moc"
