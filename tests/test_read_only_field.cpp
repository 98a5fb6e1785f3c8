// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What screen readers are offered of the information window: its role and
// title, and each field's text as a reader asks for it (by runs of text
// attributes, by the line at the caret, by character extents).

#include "info_window/form1.h"
#include "info_window/show_information_window.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace kelvarion;

namespace {

QAccessibleTextInterface *textOf(QLineEdit *field)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
    return iface ? iface->textInterface() : nullptr;
}

} // namespace

class TestReadOnlyField : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void wholeTextIsOneRun_data();
    void wholeTextIsOneRun();
    void windowIsADialogNamedByItsTitle();
    void fieldsCannotBeChangedThroughTheReader();
    void charactersLieWhereTheyAreDrawn();

private:
    Form1 *open(int number);
};

Form1 *TestReadOnlyField::open(int number)
{
    showInformationWindow(nullptr, qint16(number));
    Form1 *form = Form1::current();
    if (form)
        form->activateWindow();
    return form;
}

void TestReadOnlyField::cleanup()
{
    if (Form1 *form = Form1::current())
        form->cmdClose_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestReadOnlyField::wholeTextIsOneRun_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("temperature");
    QTest::addColumn<QString>("text");
    // clang-format off
    QTest::newRow("Fe name") << 26 << false << "Железо";
    QTest::newRow("Fe temperature") << 26 << true << "1808";
    QTest::newRow("H temperature") << 1 << true << "14,01";
    QTest::newRow("At temperature, estimated") << 85 << true << "575 (расчет)";
    QTest::newRow("Fm temperature, unknown") << 100 << true << "-";
    QTest::newRow("Sg name") << 106 << false << "Сиборгий";
    QTest::newRow("Sg temperature, empty") << 106 << true << "";
    // clang-format on
}

// A reader that splits the text by its attribute runs reads each run; a run
// that ends short of the text's end drops the rest (Orca 43 heard "Желез").
void TestReadOnlyField::wholeTextIsOneRun()
{
    QFETCH(int, number);
    QFETCH(bool, temperature);
    QFETCH(QString, text);
    Form1 *form = open(number);
    QVERIFY(form);
    QLineEdit *field = temperature ? form->txtMt : form->Text1;
    QAccessibleTextInterface *iface = textOf(field);
    QVERIFY(iface);

    QCOMPARE(iface->characterCount(), int(text.size()));
    QCOMPARE(iface->text(0, iface->characterCount()), text);
    for (int offset = 0; offset <= text.size(); ++offset) {
        int start = -2;
        int end = -2;
        QCOMPARE(iface->attributes(offset, &start, &end), QString());
        QCOMPARE(start, 0);
        QCOMPARE(end, int(text.size()));
    }
    // The line at the caret, as readers ask for it on focus: by Tab, with the
    // whole text selected and the caret at its end.
    if (text.isEmpty())
        return;
    field->setFocus(Qt::TabFocusReason);
    QCOMPARE(iface->cursorPosition(), int(text.size()));
    int start = -2;
    int end = -2;
    QCOMPARE(iface->textAtOffset(iface->cursorPosition(), QAccessible::LineBoundary, &start, &end), text);
    QCOMPARE(start, 0);
    QCOMPARE(end, int(text.size()));
}

void TestReadOnlyField::windowIsADialogNamedByItsTitle()
{
    Form1 *form = open(26);
    QVERIFY(form);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(form);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Dialog);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Fe Железо"));

    QAccessibleInterface *name = QAccessible::queryAccessibleInterface(form->Text1);
    QCOMPARE(name->role(), QAccessible::EditableText);
    QCOMPARE(name->text(QAccessible::Name), QStringLiteral("Химический  элемент"));
    QCOMPARE(name->text(QAccessible::Value), QStringLiteral("Железо"));
    QVERIFY(name->state().readOnly);
    QVERIFY(name->state().focusable);
    QCOMPARE(QAccessible::queryAccessibleInterface(form->txtMt)->text(QAccessible::Name),
             QStringLiteral("Температура плавления, К"));
}

void TestReadOnlyField::fieldsCannotBeChangedThroughTheReader()
{
    Form1 *form = open(26);
    QVERIFY(form);
    for (QLineEdit *field : {form->Text1, form->txtMt}) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
        QVERIFY(iface);
        QVERIFY(!iface->editableTextInterface());
        const QString before = field->text();
        iface->setText(QAccessible::Value, QStringLiteral("Сталь"));
        QCOMPARE(field->text(), before);
        // Selecting through the reader still works, as with the mouse.
        iface->textInterface()->setSelection(0, 1, 3);
        QCOMPARE(field->selectionStart(), 1);
        QCOMPARE(field->selectedText(), before.mid(1, 2));
    }
}

// Flat review finds words by their extents; the field's own hit test must
// take each character's extent for that character.
void TestReadOnlyField::charactersLieWhereTheyAreDrawn()
{
    Form1 *form = open(85);
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowExposed(form));
    for (QLineEdit *field : {form->Text1, form->txtMt}) {
        QAccessibleTextInterface *iface = textOf(field);
        QVERIFY(iface);
        const QRect fieldRect(field->mapToGlobal(QPoint(0, 0)), field->size());
        int previousRight = fieldRect.left();
        for (int offset = 0; offset < iface->characterCount(); ++offset) {
            const QRect rect = iface->characterRect(offset);
            QVERIFY2(fieldRect.contains(rect), qPrintable(QStringLiteral("character %1").arg(offset)));
            QVERIFY(rect.width() > 0);
            QCOMPARE(rect.left() >= previousRight, true);
            previousRight = rect.left() + rect.width();
            const QPoint leftQuarter(rect.left() + rect.width() / 4, rect.center().y());
            QCOMPARE(iface->offsetAtPoint(leftQuarter), offset);
        }
        QVERIFY(iface->characterRect(iface->characterCount()).isEmpty());
    }
}

QTEST_MAIN(TestReadOnlyField)
#include "test_read_only_field.moc"
