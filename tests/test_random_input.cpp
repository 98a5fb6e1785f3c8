// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays a seeded stream of random input at the real widgets and checks, after
// every event, what must always hold. KELVARION_SEED picks the seed ("random"
// for a new one), KELVARION_EVENTS the length. With --print-events SEED COUNT
// it only writes the stream, for the end-to-end run.
#include "random_events.h"

#include "info_window/form1.h"
#include "table_window/frm_kelvarion_v01.h"
#include "tests/reference/reference_data.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <random>

using namespace kelvarion;
using kelvarion::testing::InputEvent;

namespace {

// A zero-interval timer takes one event per tick from the stream while the application's own event
// loop runs. Each tick notes the state before the event, works out whether the program should now
// end, plays the event and compares the windows with that expectation and with the reference data.
// When an event ends the program, the outer loop builds a new main window and carries on with the
// next event, so one stream can span several program runs. The lambdas report back through shared
// locals, which are judged only after the event loop has returned.
constexpr unsigned kDefaultSeed = 20261222;
constexpr int kDefaultEvents = 5000;

unsigned chosenSeed()
{
    const QByteArray value = qgetenv("KELVARION_SEED");
    if (value == "random")
        return std::random_device{}();
    bool ok = false;
    const unsigned seed = value.toUInt(&ok);
    // An unset variable or text such as "12x" fails to parse and gives the default seed, while "0"
    // is a valid seed.
    return ok ? seed : kDefaultSeed;
}

int chosenLength()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("KELVARION_EVENTS", &ok);
    return ok && count > 0 ? count : kDefaultEvents;
}

// Counts hidden windows too, so check() can notice one that was closed but not destroyed.
int form1Count()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<Form1 *>(widget) != nullptr;
    return count;
}

// Modifiers are compared as a whole: Shift+Return does not count, and the keypad's Enter counts
// only with the keypad flag and nothing else.
bool isEndingKey(const InputEvent &event)
{
    if (event.kind != InputEvent::Key)
        return false;
    return (event.modifiers == 0 && (event.key == Qt::Key_Space || event.key == Qt::Key_Return))
        || (event.modifiers == Qt::KeypadModifier && event.key == Qt::Key_Enter);
}

} // namespace

class TestRandomInput : public QObject
{
    Q_OBJECT

private slots:
    void randomInputKeepsEveryInvariant();

private:
    void play(const InputEvent &event);
    QString check();

    // Becomes null by itself if the window is destroyed elsewhere, so the delete at the end of a
    // run cannot free it twice.
    QPointer<frmKelvarionV01> m_window;
    int m_expectedNumber = 0; // the element whose window is open
};

void TestRandomInput::play(const InputEvent &event)
{
    Form1 *form = Form1::current();
    QWindow *window =
        event.target == InputEvent::Main ? m_window->windowHandle() : (form ? form->windowHandle() : nullptr);
    if (event.kind == InputEvent::Key) {
        // Keys go where a person's would: to the window that has the focus.
        window = QGuiApplication::focusWindow();
        if (window)
            QTest::keyClick(window, Qt::Key(event.key), Qt::KeyboardModifiers(event.modifiers));
        return;
    }
    // An event aimed at the information window while none is open is dropped, yet it still uses up
    // its place in the stream.
    if (!window)
        return;
    switch (event.kind) {
    case InputEvent::Click: QTest::mouseClick(window, Qt::LeftButton, {}, event.from); break;
    case InputEvent::Drag:
        QTest::mousePress(window, Qt::LeftButton, {}, event.from);
        QTest::mouseMove(window, event.to);
        QTest::mouseRelease(window, Qt::LeftButton, {}, event.to);
        break;
    case InputEvent::CloseRequest: window->close(); break;
    case InputEvent::Move:
        // Here event.from is the new position of the information window, not a point of the mouse.
        if (form)
            form->move(event.from);
        break;
    case InputEvent::Key: break;
    }
}

// Returns the first broken rule in words, or an empty string when all hold. The caller must have
// flushed deferred deletions first, or a window still waiting for its deletion would be counted as
// a survivor.
QString TestRandomInput::check()
{
    const int forms = form1Count();
    if (forms > 1)
        return QStringLiteral("%1 information windows exist").arg(forms);
    Form1 *form = Form1::current();
    if (forms == 1 && !form)
        return QStringLiteral("a closed information window survives");
    if (!m_window->isVisible())
        return QStringLiteral("the main window is hidden");
    // The two must differ: enabled with a window open (true == true) and disabled with none (false
    // == false) both fail.
    if (m_window->isEnabled() == (form != nullptr))
        return QStringLiteral("the main window is %1 while %2 information window exists")
            .arg(m_window->isEnabled() ? "enabled" : "disabled", form ? "an" : "no");
    if (!form)
        return QString();
    if (!form->isVisible() || !form->isEnabled() || !form->cmdClose->isEnabled() || !form->cmdClose->isVisible())
        return QStringLiteral("the information window or its Close is not usable");
    // Read only while a window is open, so a number left over from one already closed does no
    // harm.
    const int n = m_expectedNumber;
    if (form->windowTitle() != reference::capName(n) || form->Text1->text() != reference::name(n)
        || form->txtMt->text() != reference::meltingTemperature(n))
        return QStringLiteral("window \"%1\" shows \"%2\" / \"%3\", not element %4")
            .arg(form->windowTitle(), form->Text1->text(), form->txtMt->text())
            .arg(m_expectedNumber);
    return QString();
}

void TestRandomInput::randomInputKeepsEveryInvariant()
{
    const unsigned seed = chosenSeed();
    const std::vector<InputEvent> events = testing::randomEvents(seed, chosenLength());
    qInfo("seed %u, %d events", seed, int(events.size()));

    // Lives outside the loop so that the next program run continues the stream instead of
    // replaying it.
    std::size_t index = 0;
    int runs = 0;
    int withWindowOpen = 0;
    while (index < events.size()) {
        ++runs;
        m_window = new frmKelvarionV01;
        m_window->centreOnScreen();
        m_window->show();
        m_window->activateWindow();
        // Keys go to the focus window, so without this wait the first ones could be lost.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_expectedNumber = 0;

        QString failure;
        bool finished = false;
        bool endExpected = false;
        QTimer stepper;
        // An interval of 0 fires once pending window system events are handled, so each event's
        // effects get their turn before the next one.
        stepper.setInterval(0);
        QTimer endWatch; // an ending event must end the program promptly
        endWatch.setSingleShot(true);
        endWatch.setInterval(2000);
        connect(&endWatch, &QTimer::timeout, this, [&] {
            failure = QStringLiteral("the program did not end");
            QCoreApplication::exit(1);
        });
        connect(&stepper, &QTimer::timeout, this, [&] {
            if (index == events.size()) {
                stepper.stop();
                finished = true;
                QCoreApplication::exit(0);
                return;
            }
            const InputEvent &event = events[index++];
            // Must be read before play(), which may open or close the window.
            Form1 *before = Form1::current();
            withWindowOpen += before != nullptr;
            const bool mainFocused = QGuiApplication::focusWindow() == m_window->windowHandle();
            const QRect exitButton = m_window->Command1->geometry();
            // A drag ends the program only if it is pressed and released on the button; one that
            // leaves it before the release does not count.
            const bool onExit = event.target == InputEvent::Main && exitButton.contains(event.from)
                && (event.kind == InputEvent::Click
                    || (event.kind == InputEvent::Drag && exitButton.contains(event.to)));
            const bool closeBox = event.target == InputEvent::Main && event.kind == InputEvent::CloseRequest;
            // Exit, space, Enter and the close box end the program, and only
            // while no information window is open.
            endExpected = !before && (onExit || closeBox || (mainFocused && isEndingKey(event)));

            play(event);
            // Deferred deletions would otherwise wait until this slot has returned, and check()
            // would still find the closed window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // No check here: the main window is expected to go, and check() would report it as
            // hidden.
            if (endExpected) {
                stepper.stop();
                endWatch.start();
                return;
            }

            Form1 *after = Form1::current();
            const int number = testing::elementOpenedBy(event);
            if (after && after != before) {
                // A new window: only a click within one cell of the table opens one.
                if (number == 0)
                    failure = QStringLiteral("a window opened without a click on a cell");
                m_expectedNumber = number;
            } else if (!before && number != 0) {
                // And every such click opens one.
                failure = QStringLiteral("the click on the cell of %1 opened nothing").arg(number);
            }
            if (failure.isEmpty())
                failure = check();
            if (!failure.isEmpty()) {
                stepper.stop();
                QCoreApplication::exit(1);
            }
        });
        stepper.start();
        // Returns when the stream runs out, a check fails, the watch expires or the program ends
        // by itself; the flags below tell these apart.
        const int result = QCoreApplication::exec();
        stepper.stop();
        endWatch.stop();

        // The index has already moved past the event played. With none played the subtraction
        // wraps, hence the guard before describe().
        const std::size_t last = index - 1;
        const QString where = QStringLiteral("seed %1, event %2 (%3): ")
                                  .arg(seed)
                                  .arg(last)
                                  .arg(index > 0 ? events[last].describe() : QString());
        QVERIFY2(failure.isEmpty(), qPrintable(where + failure));
        QVERIFY2(finished || endExpected, qPrintable(where + "the program ended"));
        QCOMPARE(result, 0);

        // The stream can run out with an information window still open; it is closed and destroyed
        // before the main window goes.
        if (Form1 *form = Form1::current())
            form->cmdClose_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_window;
    }
    qInfo("%d program runs, %d events with an information window open", runs, withWindowOpen);
}

int main(int argc, char *argv[])
{
    // Handled before QApplication is created, so printing the stream needs no display.
    if (argc == 4 && qstrcmp(argv[1], "--print-events") == 0) {
        testing::printEvents(unsigned(std::stoul(argv[2])), std::atoi(argv[3]));
        return 0;
    }
    QApplication app(argc, argv);
    TestRandomInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_random_input.moc"
