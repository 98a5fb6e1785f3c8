// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPoint>
#include <QString>

#include <vector>

// A seeded stream of a person's input for both windows: clicks, presses
// released elsewhere, keys, window-manager close requests and moves. The
// widget test plays it in-process; the end-to-end test plays the list that
// `--print-events` writes, through the X server.
namespace kelvarion::testing {

struct InputEvent
{
    enum Kind { Click, Drag, Key, CloseRequest, Move };
    enum Target { Main, Info };

    Kind kind = Click;
    Target target = Main;
    QPoint from; // window coordinates; a move's new position
    QPoint to; // where a drag is released
    int key = 0; // Qt::Key, with modifiers
    int modifiers = 0;

    QString describe() const;
};

std::vector<InputEvent> randomEvents(unsigned seed, int count);

// The element whose window a main-window click or drag opens: a press and a
// release within one cell; 0 for none.
int elementOpenedBy(const InputEvent &event);

// Writes the stream for the end-to-end run, a line per event: the event and,
// for the main window's clicks and drags, the title of the element whose
// window they open, or "-".
void printEvents(unsigned seed, int count);

// The xdotool name of an event's key, "ctrl+a", "Tab", "alt+F4".
QString xdotoolKey(const InputEvent &event);

} // namespace kelvarion::testing
