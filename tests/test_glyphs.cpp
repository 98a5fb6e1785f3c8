// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Every character that either window shows has a glyph in the face that
// actually draws it, so no text falls back to another face or to empty boxes.
// KELVARION_EXPECT_FAMILY names the family that must be chosen (the suite runs
// this once more on a font set without the Liberation faces).
#include "elements/element_list.h"
#include "elements/periodic_layout.h"
#include "info_window/form1.h"
#include "table_window/frm_kelvarion_v01.h"
#include "table_window/picture/table_picture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRawFont>
#include <QTest>

using namespace kelvarion;

class TestGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void everyCharacterHasAGlyph_data();
    void everyCharacterHasAGlyph();
};

void TestGlyphs::everyCharacterHasAGlyph_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QStringList>("texts");

    frmKelvarionV01 window;
    Form1 form(&window);

    QStringList dialogTexts{form.lblChm->text(), form.Label1->text(), form.cmdClose->text(), window.Command1->text()};
    QTest::newRow("dialog face") << form.lblChm->font() << dialogTexts;
    QTest::newRow("contact labels") << window.Label4->font()
                                    << QStringList{window.Label4->text(), window.Label5->text(), window.Label6->text()};

    QStringList fieldTexts;
    const ElementList names = ElementList::names();
    const ElementList temperatures = ElementList::meltingTemperatures();
    for (qint16 i = 0; i < names.size(); ++i)
        fieldTexts << names.at(i) << temperatures.at(i);
    QTest::newRow("fields, bold") << form.Text1->font() << fieldTexts;

    QStringList pictureTexts{QStringLiteral("* лантаноиды"), QStringLiteral("** актиноиды"),
                             QStringLiteral("I II III IV V VI VII VIII"), QStringLiteral("0123456789")};
    for (const ElementPlace &place : elementPlaces())
        pictureTexts << QString::fromLatin1(place.drawnSymbol);
    QTest::newRow("table picture") << TablePicture::typeface() << pictureTexts;
}

void TestGlyphs::everyCharacterHasAGlyph()
{
    QFETCH(QFont, font);
    QFETCH(QStringList, texts);
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY(raw.isValid());
    qInfo("%s is drawn in %s %s", QTest::currentDataTag(), qPrintable(raw.familyName()), qPrintable(raw.styleName()));

    const QString expected = qEnvironmentVariable("KELVARION_EXPECT_FAMILY");
    if (!expected.isEmpty())
        QVERIFY2(raw.familyName().startsWith(expected), qPrintable(raw.familyName()));
    QCOMPARE(raw.weight() >= QFont::Bold, font.bold());

    for (const QString &text : texts) {
        for (const char32_t c : text.toUcs4()) {
            if (c == U' ')
                continue;
            QVERIFY2(raw.supportsCharacter(c),
                     qPrintable(QStringLiteral("U+%1 of \"%2\"").arg(uint(c), 4, 16, QLatin1Char('0')).arg(text)));
        }
    }
}

QTEST_MAIN(TestGlyphs)
#include "test_glyphs.moc"
