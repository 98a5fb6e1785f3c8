// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "random_events.h"

#include "info_window/form1.h"
#include "table_window/frm_kelvarion_v01.h"
#include "tests/reference/reference_data.h"

#include <cstdio>
#include <random>

namespace kelvarion::testing {
namespace {

// Turns a seed into a list of clicks, drags, key presses, close requests and moves for the two
// windows, and works out from the reference data which element an event opens. One generator
// serves a whole list, so an event depends on the draws made before it as well as on the seed. The
// key table is used both to pick a key and to find its xdotool name again when an event is put
// into words.
constexpr QSize kMainSize = frmKelvarionV01::kClientSize;
constexpr QRect kExitButton = frmKelvarionV01::kExitGeometry;
constexpr QSize kInfoSize = Form1::kClientSize;
constexpr QRect kCloseButton = Form1::kCloseGeometry;

struct KeyChoice
{
    int key;
    int modifiers;
    const char *xdotool;
};

// Each row is equally likely to be drawn, so adding, removing or moving one changes the keys that
// a seed gives. The pair of key and modifiers must stay unique, since xdotoolKey() returns the
// first match: Key_A stands here twice, told apart by Ctrl.
const KeyChoice kKeys[] = {
    {Qt::Key_Tab, 0, "Tab"},
    {Qt::Key_Tab, Qt::ShiftModifier, "shift+Tab"},
    {Qt::Key_Space, 0, "space"},
    {Qt::Key_Return, 0, "Return"},
    {Qt::Key_Enter, Qt::KeypadModifier, "KP_Enter"},
    {Qt::Key_Escape, 0, "Escape"},
    {Qt::Key_Delete, 0, "Delete"},
    {Qt::Key_Backspace, 0, "BackSpace"},
    {Qt::Key_A, 0, "a"},
    {Qt::Key_Q, 0, "q"},
    {Qt::Key_Z, 0, "z"},
    {Qt::Key_A, Qt::ControlModifier, "ctrl+a"},
    {Qt::Key_C, Qt::ControlModifier, "ctrl+c"},
    {Qt::Key_V, Qt::ControlModifier, "ctrl+v"},
    {Qt::Key_X, Qt::ControlModifier, "ctrl+x"},
    {Qt::Key_F4, Qt::AltModifier, "alt+F4"},
};

// The x of the main block's vertical lines, from the left one to the right one.
int columnLine(int index)
{
    // There is one line more than there are columns, so index kColumns has no cell of its own and
    // takes the right line of the last cell.
    return index < reference::kColumns ? reference::mainLines(0, index).left
                                       : reference::mainLines(0, reference::kColumns - 1).right;
}

class Generator
{
public:
    explicit Generator(unsigned seed)
        : m_random(seed)
    {
    }

    // Gives 0 to n - 1. n must be at least 1, or the range would end before it starts.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    QPoint anywhere(QSize size) { return QPoint(below(size.width()), below(size.height())); }

    // Cells, their edges and corners, the places without a cell, or anywhere.
    QPoint mainPoint()
    {
        // Of the ten values, 0 to 3 pick a cell, 4 a vertical line, 5 the exit button and 6 to 9
        // any point of the window.
        const int choice = below(10);
        if (choice < 4) {
            // Elements count from 1, so the draw from 0 is moved up by one.
            const QRect cell = reference::linesOf(1 + below(reference::kLastElement)).cell();
            switch (below(4)) {
            case 0: return cell.center();
            case 1: return cell.topLeft();
            case 2: return cell.bottomRight();
            default: return QPoint(cell.left() + below(cell.width()), cell.top() + below(cell.height()));
            }
        }
        if (choice < 5) // on one of the main block's vertical lines
            return QPoint(columnLine(below(reference::kColumns + 1)), 20 + below(470));
        if (choice < 6)
            return QPoint(kExitButton.left() + below(kExitButton.width()),
                          kExitButton.top() + below(kExitButton.height()));
        return anywhere(kMainSize);
    }

    QPoint infoPoint()
    {
        if (below(10) < 3)
            return QPoint(kCloseButton.left() + below(kCloseButton.width()),
                          kCloseButton.top() + below(kCloseButton.height()));
        return anywhere(kInfoSize);
    }

    InputEvent next()
    {
        InputEvent event;
        // The bounds are running totals out of 100: a roll of 37 is a main window drag (30 to 37),
        // 38 an info window click. Key presses take 33 of the 100, from 57 to 89.
        const int roll = below(100);
        if (roll < 30) {
            event.kind = InputEvent::Click;
            event.from = mainPoint();
        } else if (roll < 38) {
            event.kind = InputEvent::Drag;
            event.from = mainPoint();
            event.to = mainPoint();
        } else if (roll < 53) {
            event.kind = InputEvent::Click;
            event.target = InputEvent::Info;
            event.from = infoPoint();
        } else if (roll < 57) {
            event.kind = InputEvent::Drag;
            event.target = InputEvent::Info;
            event.from = infoPoint();
            event.to = infoPoint();
        } else if (roll < 90) {
            event.kind = InputEvent::Key;
            const KeyChoice &key = kKeys[below(int(std::size(kKeys)))];
            event.key = key.key;
            event.modifiers = key.modifiers;
        } else if (roll < 93) {
            event.kind = InputEvent::CloseRequest;
        } else if (roll < 96) {
            event.kind = InputEvent::CloseRequest;
            event.target = InputEvent::Info;
        } else {
            event.kind = InputEvent::Move;
            event.target = InputEvent::Info;
            event.from = QPoint(below(900), below(800));
        }
        return event;
    }

private:
    std::mt19937 m_random;
};

} // namespace

std::vector<InputEvent> randomEvents(unsigned seed, int count)
{
    Generator generator(seed);
    std::vector<InputEvent> events;
    // count must not be negative: converted to size_t it would become a huge size, and reserve()
    // would throw.
    events.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        events.push_back(generator.next());
    return events;
}

int elementOpenedBy(const InputEvent &event)
{
    if (event.target != InputEvent::Main)
        return 0;
    const int number = reference::elementAt(event.from);
    // A drag counts only when it starts and ends on the same element, wherever in the cell the two
    // points lie. Other kinds fall through to 0, which printEvents() shows as "-".
    if (event.kind == InputEvent::Click || (event.kind == InputEvent::Drag && reference::elementAt(event.to) == number))
        return number;
    return 0;
}

void printEvents(unsigned seed, int count)
{
    for (const InputEvent &event : randomEvents(seed, count)) {
        const int number = elementOpenedBy(event);
        const QString opens = number ? reference::capName(number) : QStringLiteral("-");
        std::printf("%s|%s\n", qPrintable(event.describe()), qPrintable(opens));
    }
}

// Empty when no row has both this key and exactly these modifiers.
QString xdotoolKey(const InputEvent &event)
{
    for (const KeyChoice &key : kKeys) {
        if (key.key == event.key && key.modifiers == event.modifiers)
            return QString::fromLatin1(key.xdotool);
    }
    return QString();
}

QString InputEvent::describe() const
{
    const char *window = target == Main ? "main" : "info";
    switch (kind) {
    case Click: return QStringLiteral("click %1 %2 %3").arg(window).arg(from.x()).arg(from.y());
    case Drag:
        return QStringLiteral("drag %1 %2 %3 %4 %5").arg(window).arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());
    // A key line names no window, unlike the others: Ctrl+A gives "key ctrl+a", while a click
    // gives "click main 10 20".
    case Key: return QStringLiteral("key %1").arg(xdotoolKey(*this));
    case CloseRequest: return QStringLiteral("close %1").arg(window);
    case Move: return QStringLiteral("move %1 %2 %3").arg(window).arg(from.x()).arg(from.y());
    }
    return QString();
}

} // namespace kelvarion::testing
