// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info_window/form1.h"
#include "table_window/element_cell.h"
#include "table_window/frm_kelvarion_v01.h"
#include "tests/reference/reference_data.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace kelvarion;
namespace ref = kelvarion::reference;

namespace {

// Counts the close events that reach a widget.
class CloseCounter : public QObject
{
public:
    // Read directly by the tests, which install a counter on the table and compare the count once
    // the input has been delivered.
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            ++count;
        // Returning false passes the event on to the widget, so counting a close neither refuses
        // nor hastens it.
        return false;
    }
};

// The point is in client coordinates of the main window, as clickAt() takes them, and comes from
// the reference geometry instead of the cell widget. A cell laid out in the wrong place is
// therefore missed by the click and fails the test.
QPoint centreOf(int number)
{
    return ref::linesOf(number).cell().center();
}

void flushDeletes()
{
    // Closing an information window leaves its deletion to the event loop. Naming the
    // DeferredDelete type carries out such deletions here and now, for every object, so that a
    // QPointer can be checked on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Types text key by key where the keyboard goes, as a layout that gives its
// letters does. Sent at once, without running the event loop, so that no
// pause passes between the keys.
void typeText(const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Qt's key codes for letters are those of the upper case, so "f" is sent as Key_F and "ж" as
    // the code of "Ж", while the text of the event keeps the case as typed. With a null widget
    // QTest picks the focus widget itself.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, static_cast<QWidget *>(nullptr), Qt::Key(c.toUpper().unicode()), QString(c),
                            modifiers);
}

// Gives an empty string while no information window is open, so QTRY_COMPARE can call it again and
// again while waiting for one to appear.
QString openTitle()
{
    const Form1 *form = Form1::current();
    return form ? form->windowTitle() : QString();
}

// What a screen reader hears of the activation and the focus, from the
// moment it listens on.
bool s_listening = false;
// These lists are globals because an accessibility update handler is a plain function pointer and
// can carry no object with it. Hearing empties them before each use.
QList<QObject *> s_activationHeard;
QList<QAccessible::Role> s_activationRoles; // as the bridge reads them while told
QList<QObject *> s_focusHeard;

// Installed by Hearing in place of the handler that was there. It only records; the checks are
// made later, in verifyTableHeard().
void hearActivationAndFocus(QAccessibleEvent *event)
{
    // Qt 6.8 calls the handler also while accessibility is off, when the
    // bridge drops what it is told.
    if (!s_listening || !QAccessible::isActive())
        return;
    // Focus events are kept whichever object they name, since the check only asks that Exit is
    // among them.
    if (event->type() == QAccessible::Focus)
        s_focusHeard.append(event->object());
    else if (event->type() == QAccessible::StateChanged
             && static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active) {
        // changedStates() tells which states changed and not which way, so losing the activation
        // is recorded as well as gaining it. The exact comparison in verifyTableHeard() thus also
        // fails on a deactivation.
        s_activationHeard.append(event->object());
        // The role has to be read during the call: the table is expected to answer Window here,
        // yet Client when it is asked at rest, as screenReadersHearEveryControl() checks.
        s_activationRoles.append(event->accessibleInterface()->role());
    }
}

// A screen reader that starts beside the program: it listens only from the
// window's activation on.
class ListensOnceActivated : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // ActivationChange comes on losing the activation too, hence the second condition. The
        // queued call sets the flag only in a later turn of the event loop, so whatever is told
        // during the activation itself goes unheard. The cast requires that the filter is
        // installed on widgets only.
        if (event->type() == QEvent::ActivationChange && static_cast<QWidget *>(watched)->isActiveWindow())
            QMetaObject::invokeMethod(
                this, [] { s_listening = true; }, Qt::QueuedConnection);
        return false;
    }
};

// Why the toolkit's AT-SPI bridge cannot be tried here (run, a ctest test,
// can), or nothing.
QString noBridge(const char *run)
{
    // Checked before the bus, since on another platform plugin a session bus alone would not help.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return QStringLiteral("needs the toolkit's AT-SPI bridge: run on xcb in a D-Bus session (%1)").arg(run);
    // A null interface means that there is no connection to a session bus. turnAccessibilityOn()
    // uses the pointer unchecked, so it may be called only after this function has returned an
    // empty string.
    if (!QDBusConnection::sessionBus().interface())
        return QStringLiteral("needs a D-Bus session (%1)").arg(run);
    return {};
}

// Starts the accessibility bus, as a screen reader's start does; the bridge
// connects once it is there.
void turnAccessibilityOn()
{
    QDBusConnection::sessionBus().interface()->startService(QStringLiteral("org.a11y.Bus"));
    // Activation follows asynchronously, so the loop runs for up to 30 seconds. By default a
    // failed check leaves only this helper: the test is marked as failed, but its caller runs on.
    QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "the toolkit's AT-SPI bridge never became active", 30000);
}

// In place of the bridge while it lives: hears the activation and the focus
// from the moment s_listening turns true.
class Hearing
{
public:
    // installUpdateHandler() returns the handler it replaces, which is kept for the destructor.
    // The lists are emptied so that nothing heard in an earlier test counts in this one.
    explicit Hearing(bool listening)
        : m_previous(QAccessible::installUpdateHandler(hearActivationAndFocus))
    {
        s_listening = listening;
        s_activationHeard.clear();
        s_activationRoles.clear();
        s_focusHeard.clear();
    }
    // Puts the former handler back even when a failed check leaves the test early, so later tests
    // run with the toolkit's own handler again.
    ~Hearing() { QAccessible::installUpdateHandler(m_previous); }

    // The table told active, from a frame (Qt's bridge passes on an
    // activation only from one), and Exit focused.
    static void verifyTableHeard(frmKelvarionV01 *table)
    {
        // Waits for the focus, which may be told some turns of the loop later. The activation is
        // then compared at once and exactly: the table, once, and no other object.
        QTRY_VERIFY(s_focusHeard.contains(table->Command1));
        QCOMPARE(s_activationHeard, QList<QObject *>{table});
        QCOMPARE(s_activationRoles, QList<QAccessible::Role>{QAccessible::Window});
    }

private:
    // The handler that was installed before, restored when this object goes.
    QAccessible::UpdateHandler m_previous;
};

} // namespace

// QTest calls init() before and cleanup() after each data row, so every row starts with a new,
// active table and no information window. A function ending in _data supplies the rows for the
// test of the same name. The tests rely on there being at most one information window, the one
// that Form1::current() returns, or null.
class TestWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mainWindowLayout();
    void contactLabelsShowTheirWholeText();
    void onlyExitTakesFocus();
    void clickOpensItsElement_data();
    void clickOpensItsElement();
    void clickOutsideCellsOpensNothing_data();
    void clickOutsideCellsOpensNothing();
    void pressAndReleaseInDifferentCellsOpensNothing();
    void informationWindowLayout();
    void focusAndTabOrder();
    void fieldsAreReadOnlyButCopyable();
    void enterAndEscapeDoNotClose();
    void mainWindowIgnoresInputWhileOpen();
    void activatingTheOwnerActivatesTheInformationWindow();
    void closeRestoresTheMainWindow_data();
    void closeRestoresTheMainWindow();
    void reopenedWindowIsCentredAgain();
    void exitEndsTheProgram_data();
    void exitEndsTheProgram();
    void closeBoxIsRefusedWhileOpen();
    void minimisedAloneItComesBack_data();
    void minimisedAloneItComesBack();
    void minimisedWithTheTableItWaitsForIt();
    void screenReadersHearEveryControl();
    void activationAndFocusToldToAReaderThatListensOnceActivated();
    void activationAndFocusToldOnceAccessibilityTurnsOn();
    void numbersOutsideTheTableShowEmptyText_data();
    void numbersOutsideTheTableShowEmptyText();
    void openCloseCyclesLeaveNothingBehind();
    void typingOpensItsElement_data();
    void typingOpensItsElement();
    void textThatCouldGrowOpensAfterThePause_data();
    void textThatCouldGrowOpensAfterThePause();
    void textNamingNothingIsForgottenAtThePause();
    void typedTextIsForgotten_data();
    void typedTextIsForgotten();
    void spaceAndEnterWhileTypingEndTheProgram_data();
    void spaceAndEnterWhileTypingEndTheProgram();
    void typingOpensNothingWhileOpen();
    void chordsAreNoTyping_data();
    void chordsAreNoTyping();

private:
    // Takes a point in client coordinates of the table.
    void clickAt(QPoint point);
    // Returns null when the click opened nothing, so callers check the result before they use it.
    Form1 *open(int number);

    // Made anew by init() and deleted by cleanup(). As a QPointer it turns null with the table
    // instead of dangling.
    QPointer<frmKelvarionV01> m_window;
};

void TestWindows::init()
{
    m_window = new frmKelvarionV01;
    m_window->centreOnScreen();
    m_window->show();
    m_window->activateWindow();
    // Activation comes asynchronously from the platform. Without this wait the first keys of a
    // test could arrive before the table has the keyboard.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestWindows::cleanup()
{
    // A test that failed halfway may leave its window open. Closing it here, before the table
    // goes, keeps it from reaching into the next test.
    if (Form1 *form = Form1::current())
        form->cmdClose_Click();
    // The closed window is deleted before the table it belongs to, while both still exist.
    flushDeletes();
    delete m_window;
    QVERIFY(!Form1::current());
}

void TestWindows::clickAt(QPoint point)
{
    // The click goes to the native window and not to a widget, so Qt finds the widget under the
    // point itself. That way a gap between cells, a covered cell or a disabled table behaves as
    // under a real mouse.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, point);
}

Form1 *TestWindows::open(int number)
{
    clickAt(centreOf(number));
    // No wait is needed: the window is expected to exist by the time the click has been delivered.
    return Form1::current();
}

void TestWindows::mainWindowLayout()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Kelvarion V01"));
    // Size, minimum and maximum are all the same, which is what keeps the user from resizing the
    // window.
    QCOMPARE(m_window->size(), ref::kMainWindowSize);
    QCOMPARE(m_window->minimumSize(), ref::kMainWindowSize);
    QCOMPARE(m_window->maximumSize(), ref::kMainWindowSize);
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!m_window->windowIcon().isNull());
    // value(0) yields an invalid size when the icon has no sizes, so an empty icon fails the
    // comparison instead of reading past the list.
    QCOMPARE(m_window->windowIcon().availableSizes().value(0), QSize(32, 32));

    // Offscreen there is no frame: the client area is centred, to half a pixel.
    const QRectF area(m_window->screen()->availableGeometry());
    // QRectF keeps the halves that QRect::center() would round away. For an area 801 wide and a
    // window 600 wide at x = 100, the centres are 400.5 and 400: off by exactly the half pixel
    // allowed.
    const QRectF geometry(m_window->geometry());
    QVERIFY(qAbs(geometry.center().x() - area.center().x()) <= 0.5);
    QVERIFY(qAbs(geometry.center().y() - area.center().y()) <= 0.5);

    QCOMPARE(m_window->Command1->text(), QStringLiteral("Exit"));
    QCOMPARE(m_window->Command1->geometry(), ref::kExitGeometry);
    // The order must match the indices of ref::contactLabel(), and the array must hold at least
    // kContactLabelCount labels, because the loop below indexes both with the same number.
    QLabel *const labels[] = {m_window->Label4, m_window->Label5, m_window->Label6};
    for (int i = 0; i < ref::kContactLabelCount; ++i) {
        QCOMPARE(labels[i]->text(), ref::contactLabel(i).text);
        QCOMPARE(labels[i]->geometry(), ref::contactLabel(i).geometry);
    }

    const auto cells = m_window->findChildren<ElementCell *>();
    // Catches a surplus cell, which the lookup by name below would never notice.
    QCOMPARE(cells.size(), 107);
    for (int number = ref::kFirstElement; number <= ref::kLastElement; ++number) {
        // Cells are found by object name, so those names are part of what the program must keep. A
        // missing one is reported by name before the pointer is used.
        auto *cell = m_window->findChild<ElementCell *>(ref::cellName(number));
        QVERIFY2(cell, qPrintable(ref::cellName(number)));
        QCOMPARE(cell->geometry(), ref::linesOf(number).cell());
        QCOMPARE(cell->number(), number);
    }
}

void TestWindows::contactLabelsShowTheirWholeText()
{
    for (QLabel *label : {m_window->Label4, m_window->Label5, m_window->Label6}) {
        QVERIFY(label->text().endsWith(QStringLiteral("kelvarion.example")));
        // A QLabel cuts off text that is wider than itself, so the advance in the label's actual
        // font must fit its width.
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
        const QImage shown = label->grab().toImage();
        // Takes the last but one column of the second row, which shows that the label's colour
        // reaches its right end. The position is counted from the image's own width, so it holds
        // when the grab is scaled.
        QCOMPARE(shown.pixelColor(shown.width() - 2, 1), QColor(128, 128, 255));
    }
}

void TestWindows::onlyExitTakesFocus()
{
    // The focus may settle only after the window became active, hence the waiting form here. Later
    // checks compare at once, because nothing may move it any more.
    QTRY_COMPARE(QApplication::focusWidget(), m_window->Command1);
    // Tab and Backtab find nothing else to go to, each way and again.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Tab}) {
        QTest::keyClick(m_window->windowHandle(), key);
        QCOMPARE(QApplication::focusWidget(), m_window->Command1);
    }
    // Nor does a click take it: on a contact label, or on the table between cells.
    for (QLabel *label : {m_window->Label4, m_window->Label5, m_window->Label6}) {
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), m_window->Command1);
    }
    // Shows both that the click opened nothing and, below, that Exit kept the focus.
    clickAt(QPoint(5, 5));
    QVERIFY(!Form1::current());
    QCOMPARE(QApplication::focusWidget(), m_window->Command1);
}

void TestWindows::clickOpensItsElement_data()
{
    // One row per element of the reference table, so each cell is clicked in a fresh table.
    ref::addElementRows();
}

void TestWindows::clickOpensItsElement()
{
    QFETCH(int, number);
    Form1 *form = open(number); // a click at the centre of its reference cell
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), ref::capName(number));
    QCOMPARE(form->Text1->text(), ref::name(number));
    QCOMPARE(form->txtMt->text(), ref::meltingTemperature(number));
    QVERIFY(form->isVisible());
    QVERIFY(form->isEnabled());
    // The information window blocks its owner by disabling it. Many other tests read this flag as
    // the sign that a window is open.
    QVERIFY(!m_window->isEnabled());
    // The tie to the table is the native transient parent and not a widget parent, which
    // informationWindowLayout() requires to be absent.
    QCOMPARE(form->windowHandle()->transientParent(), m_window->windowHandle());
}

void TestWindows::clickOutsideCellsOpensNothing_data()
{
    // All points are in client coordinates of the table and lie inside the window but in no cell,
    // among them the gaps that the shape of the table leaves.
    QTest::addColumn<QPoint>("point");
    QTest::newRow("period I, group II") << QPoint(100, 45);
    QTest::newRow("period I, group VIII") << QPoint(450, 45);
    QTest::newRow("row 4, empty fourth place") << QPoint(560, 143);
    QTest::newRow("row 10, group VIII") << QPoint(500, 340);
    QTest::newRow("header") << QPoint(200, 20);
    QTest::newRow("period numeral") << QPoint(18, 160);
    QTest::newRow("caption") << QPoint(296, 382);
    QTest::newRow("background below strips") << QPoint(300, 497);
    QTest::newRow("contact label") << QPoint(150, 510);
}

void TestWindows::clickOutsideCellsOpensNothing()
{
    QFETCH(QPoint, point);
    clickAt(point);
    QVERIFY(!Form1::current());
    // An enabled table shows that opening was not even begun, since it would have disabled the
    // table.
    QVERIFY(m_window->isEnabled());
}

void TestWindows::pressAndReleaseInDifferentCellsOpensNothing()
{
    QWindow *window = m_window->windowHandle();
    // A press and its release must fall in the same cell to count as a click. Dragging from 26 to
    // 27 may open neither the cell pressed nor the one released on.
    QTest::mousePress(window, Qt::LeftButton, {}, centreOf(26));
    QTest::mouseMove(window, centreOf(27));
    QTest::mouseRelease(window, Qt::LeftButton, {}, centreOf(27));
    QVERIFY(!Form1::current());

    // The same with no move event in between and with the release over bare background.
    QTest::mousePress(window, Qt::LeftButton, {}, centreOf(1));
    QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(100, 45));
    QVERIFY(!Form1::current());
    QVERIFY(m_window->isEnabled());
}

void TestWindows::informationWindowLayout()
{
    Form1 *form = open(1);
    QVERIFY(form);
    QCOMPARE(form->size(), ref::kInformationWindowSize);
    QCOMPARE(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowTitleHint);
    // The window shows a title but no system menu and no buttons, so within it Close is the way
    // out. A window manager can still ask it to close, which closeRestoresTheMainWindow() covers.
    QVERIFY(!(flags
              & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                 | Qt::WindowMaximizeButtonHint)));
    // No icon of its own, and none from the application either.
    QVERIFY(form->windowIcon().isNull());
    QVERIFY(!form->parentWidget()); // a child window would be disabled with the main window

    // Centred on the table and not on the screen. Both sides use whole pixels, so the positions
    // must agree exactly, without the half pixel allowed for the table.
    QRect centred(QPoint(), form->size());
    centred.moveCenter(m_window->geometry().center());
    QCOMPARE(form->geometry(), centred);

    // The two spaces between the words are expected, and the accessible name of the field repeats
    // them.
    QCOMPARE(form->lblChm->text(), QStringLiteral("Химический  элемент"));
    QCOMPARE(form->lblChm->geometry(), QRect(9, 30, 132, 17));
    QCOMPARE(form->Label1->text(), QStringLiteral("Температура плавления, К"));
    QCOMPARE(form->Label1->geometry(), QRect(9, 66, 140, 17));
    QCOMPARE(form->Text1->geometry(), QRect(177, 27, 113, 22));
    QCOMPARE(form->txtMt->geometry(), QRect(177, 62, 113, 22));
    QCOMPARE(form->cmdClose->text(), QStringLiteral("Close"));
    QCOMPARE(form->cmdClose->geometry(), ref::kCloseGeometry);
    // A default button would answer Enter pressed in a text field and close the window, which
    // enterAndEscapeDoNotClose() rules out.
    QVERIFY(!form->cmdClose->isDefault());
    QVERIFY(form->Text1->font().bold());
    QVERIFY(form->txtMt->font().bold());
    for (QLabel *label : {form->lblChm, form->Label1})
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
}

void TestWindows::focusAndTabOrder()
{
    Form1 *form = open(26);
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTRY_COMPARE(QApplication::focusWidget(), form->Text1);
    // Starting from Text1, three Tabs go to Close, to the temperature and back to Text1. The
    // Backtab after the loop then returns to the temperature, the last stop before Text1.
    QWidget *const cycle[] = {form->cmdClose, form->txtMt, form->Text1};
    for (QWidget *expected : cycle) {
        QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected);
    }
    QTest::keyClick(form->windowHandle(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form->txtMt);
}

void TestWindows::fieldsAreReadOnlyButCopyable()
{
    Form1 *form = open(26);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QWindow *window = form->windowHandle();
    // Text1 has the focus when the window opens, so typing, deleting, cutting and pasting are all
    // tried on the name.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_B, Qt::Key_1})
        QTest::keyClick(window, key);
    QTest::keyClick(window, Qt::Key_Backspace);
    QTest::keyClick(window, Qt::Key_Delete);
    QTest::keyClick(window, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->Text1->text(), QStringLiteral("Железо"));

    // Reading must still work: selecting everything and copying put the whole name on the
    // clipboard.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Железо"));

    // Two Tabs lead past Close to the temperature, where the typed 4 must leave "1808" as it is.
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_4);
    QCOMPARE(form->txtMt->text(), QStringLiteral("1808"));
}

void TestWindows::enterAndEscapeDoNotClose()
{
    Form1 *form = open(85);
    QVERIFY(QTest::qWaitForWindowActive(form));
    // Return and the keypad's Enter are separate keys in Qt, so both are tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(form->windowHandle(), key);
        // Compared before the window is used again, since a closed one would no longer be the
        // current one.
        QCOMPARE(Form1::current(), form);
        QVERIFY(form->isVisible());
    }
    // The temperature is a text and may hold more than a number, so it must not be parsed or
    // formatted as one.
    QCOMPARE(form->txtMt->text(), QStringLiteral("575 (расчет)"));
}

void TestWindows::mainWindowIgnoresInputWhileOpen()
{
    QPointer<Form1> form = open(1);
    QVERIFY(form);
    // Counts on the table, so that an attempt to close it shows even if it was refused.
    CloseCounter closes;
    m_window->installEventFilter(&closes);

    // Each of these would act on an enabled table: open iron, or press Exit by mouse, by space or
    // by Return.
    clickAt(centreOf(26));
    clickAt(m_window->Command1->geometry().center());
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Space);
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);

    QCOMPARE(Form1::current(), form.data());
    // The window is still the hydrogen one, so the click on 26 neither replaced its content nor
    // opened a second window.
    QCOMPARE(form->windowTitle(), QStringLiteral("H Водород"));
    QVERIFY(!m_window->isEnabled());
    QVERIFY(m_window->isVisible());
    QCOMPARE(closes.count, 0);
}

void TestWindows::activatingTheOwnerActivatesTheInformationWindow()
{
    QPointer<Form1> form = open(26);
    QVERIFY(form);
    // Waits until the window has the keyboard, so that the change of activation further down
    // starts from a known state.
    QTRY_VERIFY(form->isActiveWindow());
    QVERIFY(form->windowHandle()->modality() == Qt::WindowModal);

    // The table takes no focus meanwhile, so that a click on it keeps the
    // keyboard here wherever the manager would give the click's activation.
    QVERIFY(m_window->windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus);

    // A taskbar may activate it all the same: the table becomes active for a
    // moment, then the keyboard comes back.
    m_window->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    // The table is the focus window only for a moment, which polling isActiveWindow() could miss.
    // The spy is set up before the activation and records each change, with the window as its
    // argument.
    QSignalSpy focus(qGuiApp, &QGuiApplication::focusWindowChanged);
    m_window->activateWindow();
    QTRY_VERIFY(focus.contains(QVariantList{QVariant::fromValue(m_window->windowHandle())}));
    QTRY_VERIFY(form->isActiveWindow());
    // The keyboard returns to the field and not merely to the window.
    QCOMPARE(QApplication::focusWidget(), form->Text1);
    QVERIFY(!m_window->isEnabled());

    // Once closed, the table takes the focus again and keeps its activation.
    form->cmdClose_Click();
    QVERIFY(!(m_window->windowHandle()->flags() & Qt::WindowDoesNotAcceptFocus));
    QTRY_VERIFY(m_window->isActiveWindow());
    flushDeletes();
    QVERIFY(!form);
    // With the information window deleted, a further activation must stay with the table: nothing
    // is left that would pass it on.
    m_window->activateWindow();
    QTRY_VERIFY(m_window->isActiveWindow());
    QVERIFY(!Form1::current());
}

void TestWindows::closeRestoresTheMainWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("mouse on Close") << "mouse";
    QTest::newRow("Tab, then space") << "space";
    QTest::newRow("Tab, then Enter") << "enter";
    QTest::newRow("window manager close") << "wm";
}

void TestWindows::closeRestoresTheMainWindow()
{
    QFETCH(QString, how);
    QPointer<Form1> form = open(26);
    QVERIFY(QTest::qWaitForWindowActive(form));
    // A child of the window, watched as well to show that the controls are deleted with it.
    QPointer<QLineEdit> field = form->Text1;
    QWindow *window = form->windowHandle();

    if (how == "mouse") {
        QTest::mouseClick(window, Qt::LeftButton, {}, form->cmdClose->geometry().center());
    } else if (how == "wm") {
        // Closing the native window stands for a request from the window manager, which does not
        // pass through the Close button.
        window->close();
    } else {
        // One Tab leads from Text1 to Close, which then answers space and Enter as a focused
        // button.
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, how == "space" ? Qt::Key_Space : Qt::Key_Return);
    }

    // The window stops being the current one as soon as it closes, before its deletion, which
    // flushDeletes() carries out further down.
    QVERIFY(!Form1::current());
    QVERIFY(m_window->isEnabled());
    QVERIFY(m_window->isVisible());
    QTRY_VERIFY(m_window->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), m_window->Command1);
    flushDeletes();
    QVERIFY(form.isNull());
    QVERIFY(field.isNull());

    // The next click builds the window afresh.
    Form1 *again = open(29);
    QVERIFY(again);
    QCOMPARE(again->windowTitle(), QStringLiteral("Cu Медь"));
    // The decimal comma belongs to the stored text and does not depend on the locale.
    QCOMPARE(again->txtMt->text(), QStringLiteral("1356,6"));
}

void TestWindows::reopenedWindowIsCentredAgain()
{
    Form1 *form = open(26);
    QVERIFY(form);
    const QRect centred = form->geometry();
    form->move(form->pos() + QPoint(120, -80));
    // Guards the test itself: had the move had no effect, the last comparison would prove nothing.
    QVERIFY(form->geometry() != centred);
    form->cmdClose_Click();
    flushDeletes();

    form = open(47);
    QVERIFY(form);
    QCOMPARE(form->geometry(), centred);
}

void TestWindows::exitEndsTheProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("afterClose");
    QTest::newRow("click on Exit") << "click" << false;
    QTest::newRow("space") << "space" << false;
    QTest::newRow("Enter") << "enter" << false;
    QTest::newRow("close box") << "close" << false;
    // Exit holds the keyboard again once an element's window has closed.
    QTest::newRow("space after Close") << "space" << true;
    QTest::newRow("Enter after Close") << "enter" << true;
}

void TestWindows::exitEndsTheProgram()
{
    QFETCH(QString, how);
    QFETCH(bool, afterClose);
    if (afterClose) {
        QPointer<Form1> form = open(26);
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->cmdClose->geometry().center());
        // By now the window may be deleted or only hidden, depending on whether the loop has
        // already run its deletion.
        QVERIFY(form.isNull() || !form->isVisible());
        QTRY_VERIFY(m_window->isActiveWindow());
    }
    CloseCounter closes;
    m_window->installEventFilter(&closes);
    QWindow *window = m_window->windowHandle();

    // The input is sent from inside exec(), because a request to quit made before the loop runs
    // has no effect. The references captured stay valid, as exec() returns before this function
    // does.
    QTimer::singleShot(0, this, [&] {
        if (how == "click")
            QTest::mouseClick(window, Qt::LeftButton, {}, m_window->Command1->geometry().center());
        else if (how == "space")
            QTest::keyClick(window, Qt::Key_Space);
        else if (how == "enter")
            QTest::keyClick(window, Qt::Key_Return);
        else
            window->close();
    });
    // Gone with the test, so that it ends no later test's waiting.
    QObject fallback;
    // If nothing ends the program, the loop stops after 5 seconds with 99, so the comparison with
    // 0 fails instead of the test hanging.
    QTimer::singleShot(5000, &fallback, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    // Exit runs no window's close handling; only the close box closes a window.
    QCOMPARE(closes.count, how == "close" ? 1 : 0);
}

void TestWindows::closeBoxIsRefusedWhileOpen()
{
    Form1 *form = open(26);
    QVERIFY(form);
    // Closes the native window, as the close box does. The table must stay visible with the same
    // information window over it.
    m_window->windowHandle()->close();
    QVERIFY(m_window->isVisible());
    QCOMPARE(Form1::current(), form);
    form->cmdClose_Click();
    QVERIFY(m_window->isEnabled());
}

void TestWindows::minimisedAloneItComesBack_data()
{
    QTest::addColumn<bool>("throughTheWindow");
    QTest::newRow("through the widget") << false;
    // As the title bar that Qt draws on Wayland does it, past the widget.
    QTest::newRow("through its window") << true;
}

void TestWindows::minimisedAloneItComesBack()
{
    QFETCH(bool, throughTheWindow);
    Form1 *form = open(26);
    QVERIFY(form);
    if (throughTheWindow)
        form->windowHandle()->setWindowState(Qt::WindowMinimized);
    else
        form->showMinimized();
    // Both states are awaited because the widget and its native window each keep their own, and
    // the second row changes only the native one.
    QTRY_VERIFY(!form->isMinimized() && form->windowHandle()->windowState() != Qt::WindowMinimized);
    QVERIFY(form->isVisible());
    QVERIFY(!m_window->isEnabled());
}

void TestWindows::minimisedWithTheTableItWaitsForIt()
{
    // A manager minimises a dialog with its owner: shown again alone, it
    // would stand on the screen over nothing.
    QPointer<Form1> form = open(26);
    QVERIFY(form);
    // The table goes first, so that its minimised state is already known when the information
    // window is minimised and has to decide whether to come back.
    m_window->showMinimized();
    form->windowHandle()->setWindowState(Qt::WindowMinimized);
    QTRY_COMPARE(form->windowHandle()->windowState(), Qt::WindowMinimized);
    // Posted after the window's answer to the change: run once it has run.
    bool answered = false;
    QMetaObject::invokeMethod(
        this, [&answered] { answered = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(answered);
    QCOMPARE(form->windowHandle()->windowState(), Qt::WindowMinimized);
    QVERIFY(m_window->isMinimized());
    // Close, once the table is back, gives it back whole.
    form->cmdClose_Click();
    QVERIFY(!m_window->isMinimized());
    QVERIFY(m_window->isEnabled());
}

void TestWindows::screenReadersHearEveryControl()
{
    // The interfaces belong to Qt's cache and must not be deleted here.
    const auto accessible = [](QObject *object) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
        return iface;
    };
    for (int number = ref::kFirstElement; number <= ref::kLastElement; ++number) {
        auto *cell = m_window->findChild<ElementCell *>(ref::cellName(number));
        QAccessibleInterface *iface = accessible(cell);
        QVERIFY2(iface, qPrintable(ref::cellName(number)));
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), ref::capName(number));
        // The space in front keeps numbers apart: a description ending in " 26" would not pass for
        // element 6, though it ends in "6".
        QVERIFY(iface->text(QAccessible::Description).endsWith(QStringLiteral(" %1").arg(number)));
        // Agrees with onlyExitTakesFocus(): a reader must not announce as focusable what the
        // keyboard cannot reach.
        QVERIFY(!iface->state().focusable);
    }
    // This cell's object name does not follow the symbol it shows, so the spoken name must come
    // from the element's data.
    QCOMPARE(accessible(m_window->findChild<ElementCell *>("cmdKu"))->text(QAccessible::Name),
             QStringLiteral("Rf Резерфордий"));
    QCOMPARE(accessible(m_window.data())->text(QAccessible::Name), QStringLiteral("Kelvarion V01"));
    // A filler, as any plain window: Orca says its title alone.
    QCOMPARE(accessible(m_window.data())->role(), QAccessible::Client);
    QCOMPARE(accessible(m_window->Command1)->text(QAccessible::Name), QStringLiteral("Exit"));
    QCOMPARE(accessible(m_window->Label5)->text(QAccessible::Name), m_window->Label5->text());

    Form1 *form = open(26);
    QVERIFY(form);
    // A line edit has no caption of its own, so its accessible name is that of the label beside
    // it, and its content is given as the value.
    QCOMPARE(accessible(form->Text1)->text(QAccessible::Name), QStringLiteral("Химический  элемент"));
    QCOMPARE(accessible(form->txtMt)->text(QAccessible::Name), QStringLiteral("Температура плавления, К"));
    QCOMPARE(accessible(form->Text1)->text(QAccessible::Value), QStringLiteral("Железо"));
    QCOMPARE(accessible(form->cmdClose)->text(QAccessible::Name), QStringLiteral("Close"));
    QCOMPARE(accessible(form)->text(QAccessible::Name), QStringLiteral("Fe Железо"));
}

// Run on xcb in a D-Bus session (test_windows_atspi), where the toolkit's
// AT-SPI bridge makes accessibility active; Hearing stands in for it.
void TestWindows::activationAndFocusToldToAReaderThatListensOnceActivated()
{
    if (const QString why = noBridge("test_windows_atspi"); !why.isEmpty())
        QSKIP(qPrintable(why));
    turnAccessibilityOn();
    // Takes the activation away, since init() has already activated the table and only a new
    // activation can be heard.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!m_window->isActiveWindow());

    // Deaf at first: the flag is turned on by the event filter, once the activation has reached
    // the table.
    Hearing hearing(false);
    ListensOnceActivated reader;
    m_window->installEventFilter(&reader);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    Hearing::verifyTableHeard(m_window);
}

// Run in a process of its own (test_windows_atspi_later), where nothing has
// turned accessibility on before: the table is active first, then the
// accessibility bus starts, as where a screen reader starts after the program.
void TestWindows::activationAndFocusToldOnceAccessibilityTurnsOn()
{
    if (const QString why = noBridge("test_windows_atspi_later"); !why.isEmpty())
        QSKIP(qPrintable(why));
    // Accessibility must still be off here, or the change this test waits for would already lie
    // behind it.
    QVERIFY2(!QAccessible::isActive(), "accessibility was on before the accessibility bus started");
    QVERIFY(m_window->isActiveWindow());

    // Listening is on from the start, but the handler ignores everything until accessibility is
    // active. What is heard therefore was told after the bus started, although the table had been
    // active before.
    Hearing hearing(true);
    turnAccessibilityOn();
    Hearing::verifyTableHeard(m_window);
}

void TestWindows::numbersOutsideTheTableShowEmptyText_data()
{
    // Numbers that no cell carries, or that lie at the ends of qint16. From 115 on and below 0
    // every text is empty, while 0 and 114 show the number itself in place of a name.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("0, the placeholder") << 0 << "0" << "0";
    QTest::newRow("-1") << -1 << "" << "";
    QTest::newRow("108") << 108 << "Hs Хассий" << "Хассий";
    QTest::newRow("114") << 114 << "114 114" << "114";
    QTest::newRow("115") << 115 << "" << "";
    QTest::newRow("int16 max") << 32767 << "" << "";
    QTest::newRow("int16 min") << -32768 << "" << "";
    // clang-format on
}

void TestWindows::numbersOutsideTheTableShowEmptyText()
{
    QFETCH(int, number);
    QFETCH(QString, title);
    QFETCH(QString, name);
    // Called directly, since a click can only give the number of an existing cell.
    m_window->Elements(qint16(number));
    Form1 *form = Form1::current();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), title);
    QCOMPARE(form->Text1->text(), name);
    // Only 0 has a temperature text here. Element 108 has a name but no temperature, so the texts
    // are looked up independently of each other.
    QCOMPARE(form->txtMt->text(), number == 0 ? QStringLiteral("0") : QString());
    QVERIFY(!m_window->isEnabled());
    form->cmdClose_Click();
    QVERIFY(m_window->isEnabled());
}

void TestWindows::openCloseCyclesLeaveNothingBehind()
{
    // The environment variable replaces the default count, for a shorter or longer run.
    const int cycles =
        qEnvironmentVariableIsSet("KELVARION_CYCLES") ? qEnvironmentVariableIntValue("KELVARION_CYCLES") : 10000;
    // Taken before the first window opens, so it counts the table and its controls. Each cycle
    // must come back to exactly this number.
    const qsizetype widgets = QApplication::allWidgets().size();
    for (int i = 0; i < cycles; ++i) {
        // Runs through 1 to 107 and starts over: i = 106 gives 107, i = 107 gives 1 again. The
        // default of 10000 cycles makes 93 full rounds and ends at 49.
        const int number = 1 + i % 107;
        m_window->Elements(qint16(number));
        QPointer<Form1> form = Form1::current();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), ref::capName(number));
        form->cmdClose_Click();
        flushDeletes();
        // The window, its controls and its lists are gone.
        QVERIFY2(form.isNull(), qPrintable(QString::number(i)));
        QCOMPARE(QApplication::allWidgets().size(), widgets);
    }
    QVERIFY(m_window->isEnabled());
}

void TestWindows::typingOpensItsElement_data()
{
    // A symbol in either case, a number and the beginning of a name, each of which leaves iron as
    // the only choice, so the window opens without waiting for the pause.
    QTest::addColumn<QString>("typedText");
    QTest::newRow("fe") << "fe";
    QTest::newRow("FE") << "FE";
    QTest::newRow("26") << "26";
    QTest::newRow("жел") << "жел";
}

void TestWindows::typingOpensItsElement()
{
    QFETCH(QString, typedText);
    QTRY_COMPARE(QApplication::focusWidget(), m_window->Command1);
    // Nothing of the typing exists before the first key.
    QVERIFY(!m_window->findChild<QTimer *>(QStringLiteral("typingPause")));
    typeText(typedText);
    // Opened by the last key, as a click opens it.
    Form1 *form = Form1::current();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Fe Железо"));
    QCOMPARE(form->Text1->text(), QStringLiteral("Железо"));
    QCOMPARE(form->txtMt->text(), QStringLiteral("1808"));
    QVERIFY(form->isVisible());
    QVERIFY(!m_window->isEnabled());
    QCOMPARE(form->windowHandle()->transientParent(), m_window->windowHandle());
    QTRY_VERIFY(form->isActiveWindow());
    // Closed, the table takes typing again, from a new text.
    form->cmdClose_Click();
    flushDeletes();
    QTRY_VERIFY(m_window->isActiveWindow());
    // "10" would be neon after a pause, but the 7 follows before that and settles on 107, which
    // opens at once.
    typeText(QStringLiteral("107"));
    QCOMPARE(openTitle(), QStringLiteral("Bh Борий"));
}

void TestWindows::textThatCouldGrowOpensAfterThePause_data()
{
    // Each text names an element but is also the start of a longer one: "f" of Fe, "2" of 20 to
    // 29, "10" of 100 to 107, "бор" of "Борий". So the program has to wait before it decides.
    QTest::addColumn<QString>("typedText");
    QTest::addColumn<QString>("title");
    QTest::newRow("f") << "f"
                       << "F Фтор";
    QTest::newRow("2") << "2"
                       << "He Гелий";
    QTest::newRow("10") << "10"
                        << "Ne Неон";
    QTest::newRow("бор") << "бор"
                         << "B Бор";
}

void TestWindows::textThatCouldGrowOpensAfterThePause()
{
    QFETCH(QString, typedText);
    QFETCH(QString, title);
    QTRY_COMPARE(QApplication::focusWidget(), m_window->Command1);
    typeText(typedText);
    // Checked straight after the keys, before the event loop can let the pause run out.
    QVERIFY(!Form1::current());
    QVERIFY(m_window->isEnabled());
    // The limit of 30 seconds is only for slow machines; the wait ends as soon as the title fits.
    QTRY_COMPARE_WITH_TIMEOUT(openTitle(), title, 30000);
    QVERIFY(!m_window->isEnabled());
}

void TestWindows::textNamingNothingIsForgottenAtThePause()
{
    QTRY_COMPARE(QApplication::focusWidget(), m_window->Command1);
    typeText(QStringLiteral("q"));
    // The timer is a child of the table and is found by this object name. It exists only once a
    // key has been typed, which other tests use to show that nothing was taken as typing.
    auto *pause = m_window->findChild<QTimer *>(QStringLiteral("typingPause"));
    QVERIFY(pause);
    QSignalSpy paused(pause, &QTimer::timeout);
    // Runs the event loop until the pause is over. The text typed next then has to start afresh.
    QVERIFY(paused.wait(30000));
    QVERIFY(!Form1::current());
    // "qfe" would name nothing.
    typeText(QStringLiteral("fe"));
    QCOMPARE(openTitle(), QStringLiteral("Fe Железо"));
}

void TestWindows::typedTextIsForgotten_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the table deactivated") << "deactivate";
    QTest::newRow("an element opened by a click") << "click";
}

void TestWindows::typedTextIsForgotten()
{
    QFETCH(QString, how);
    QTRY_COMPARE(QApplication::focusWidget(), m_window->Command1);
    // Left waiting on purpose, because it could still become 20 to 29. Both ways below must drop
    // it.
    typeText(QStringLiteral("2"));
    if (how == "deactivate") {
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!m_window->isActiveWindow());
        other.close();
    } else {
        Form1 *form = open(1);
        QVERIFY(form);
        form->cmdClose_Click();
        flushDeletes();
    }
    // Gives the table the keyboard again, whichever way was taken, so that the next key counts as
    // typing.
    m_window->activateWindow();
    QTRY_VERIFY(m_window->isActiveWindow());
    QTRY_COMPARE(QApplication::focusWidget(), m_window->Command1);
    // "26" would open iron at once; "6" is carbon's, once the pause is over.
    typeText(QStringLiteral("6"));
    // Tells the cases apart: had the 2 been kept, iron would already be open.
    QVERIFY(!Form1::current());
    QTRY_COMPARE_WITH_TIMEOUT(openTitle(), QStringLiteral("C Углерод"), 30000);
}

void TestWindows::spaceAndEnterWhileTypingEndTheProgram_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("space") << Qt::Key_Space;
    QTest::newRow("Enter") << Qt::Key_Return;
}

void TestWindows::spaceAndEnterWhileTypingEndTheProgram()
{
    QFETCH(Qt::Key, key);
    QTRY_COMPARE(QApplication::focusWidget(), m_window->Command1);
    QTimer::singleShot(0, this, [&] {
        // The "f" is still waiting for its pause when the key comes. Space and Return must then
        // press Exit and not join the text.
        typeText(QStringLiteral("f"));
        QTest::keyClick(m_window->windowHandle(), key);
    });
    // Gone with the test, so that it ends no later test's waiting.
    QObject fallback;
    QTimer::singleShot(5000, &fallback, [] { QCoreApplication::exit(99); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!Form1::current());
    // Nor does fluorine open once the loop runs again.
    auto *pause = m_window->findChild<QTimer *>(QStringLiteral("typingPause"));
    QVERIFY(pause);
    // A timer still running would open fluorine the next time the event loop runs.
    QVERIFY(!pause->isActive());
}

void TestWindows::typingOpensNothingWhileOpen()
{
    QPointer<Form1> form = open(1);
    QVERIFY(form);
    QTRY_VERIFY(form->isActiveWindow());
    // Where the keyboard goes, and straight at the disabled table.
    typeText(QStringLiteral("fe26"));
    // Sent to the native window of the table, past the focus, to show that a disabled table does
    // not collect keys either.
    for (const char key : {'f', 'e', '2', '6'})
        QTest::keyClick(m_window->windowHandle(), key);
    QCOMPARE(Form1::current(), form.data());
    QCOMPARE(form->windowTitle(), QStringLiteral("H Водород"));
    QCOMPARE(form->Text1->text(), QStringLiteral("Водород"));
    // Nothing waits to open after it closes.
    QVERIFY(!m_window->findChild<QTimer *>(QStringLiteral("typingPause")));
}

void TestWindows::chordsAreNoTyping_data()
{
    // Each row is converted to Qt::KeyboardModifiers because a test value must have exactly the
    // type of its column, and a single modifier is a value of the enum.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Meta") << Qt::KeyboardModifiers(Qt::MetaModifier);
}

void TestWindows::chordsAreNoTyping()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QTRY_COMPARE(QApplication::focusWidget(), m_window->Command1);
    typeText(QStringLiteral("fe"), modifiers);
    QVERIFY(!Form1::current());
    // Chords must not even start the typing: without a first key there is no timer.
    QVERIFY(!m_window->findChild<QTimer *>(QStringLiteral("typingPause")));
    // Nor do they leave a start behind: "e" alone names nothing.
    typeText(QStringLiteral("f"), modifiers);
    // Had the "f" of the chord been kept, this would make "fe" and open iron at once.
    typeText(QStringLiteral("e"));
    QVERIFY(!Form1::current());
}

// Supplies main() with the application object. The moc output is included below because a class
// with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(TestWindows)
#include "test_windows.moc"
