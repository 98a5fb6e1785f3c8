// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement/fixed_geometry.h"

#include "window_manager/ewmh_client.h"

#include <QEvent>
#include <QObject>
#include <QWindow>

#include <utility>

namespace kelvarion {
namespace {

constexpr Qt::WindowStates kResizingStates = Qt::WindowFullScreen | Qt::WindowMaximized;

// Where the client area is on the screen and its size, asked of the X
// server, both as they are at one moment: a manager that tells its moves by
// synthetic events can tell them wrong (icewm, by its title bar's height),
// and the toolkit can still hold the size from before a change that the
// server has made already (xfwm4 4.20 has a window exposed at full screen
// before the toolkit reads the new size).
QRect currentGeometry(const QWindow *window)
{
    if (const auto native = ewmh::clientGeometry(ewmh::idOf(window))) {
        const qreal ratio = window->devicePixelRatio();
        return QRect((QPointF(native->topLeft()) / ratio).toPoint(), (QSizeF(native->size()) / ratio).toSize());
    }
    return window->geometry();
}

class FixedGeometry : public QObject
{
public:
    explicit FixedGeometry(QWindow *window)
        : QObject(window)
        , m_window(window)
        , m_size(window->minimumSize())
    {
        remember();
        window->installEventFilter(this);
        // Queued: the toolkit is still handling the manager's change when it tells.
        connect(window, &QWindow::windowStateChanged, this, &FixedGeometry::check, Qt::QueuedConnection);
        for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
            connect(window, changed, this, &FixedGeometry::check, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Mapped, it is where the manager put it; shown at full screen that
        // the toolkit did not see, or that a request to leave did not end
        // (xfwm4, asked again at once), it is checked again.
        if (event->type() == QEvent::Expose && m_window->isExposed()) {
            if (ewmh::isFullScreen(ewmh::idOf(m_window)))
                QMetaObject::invokeMethod(this, &FixedGeometry::check, Qt::QueuedConnection);
            else
                remember();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void check()
    {
        const Qt::WindowStates states = m_window->windowStates();
        if (states & kResizingStates) {
            m_restoring = true;
            m_window->setWindowStates(states & ~kResizingStates);
            return;
        }
        if (states & Qt::WindowMinimized)
            return;
        // Asked for full screen again, fluxbox makes it so while the toolkit
        // still takes it for out of it: the manager's word counts.
        const ewmh::WindowId id = ewmh::idOf(m_window);
        if (ewmh::isFullScreen(id)) {
            m_restoring = true;
            ewmh::leaveFullScreen(id);
            return;
        }
        // Out of full screen, or resized anyway: where the manager put it,
        // at its size or not, is not where it stood.
        const QRect current = currentGeometry(m_window);
        if (current.size() != m_size || (std::exchange(m_restoring, false) && current != m_normal)) {
            m_window->setGeometry(m_normal);
            return;
        }
        remember();
    }

    void remember()
    {
        if (m_window->windowStates() & (kResizingStates | Qt::WindowMinimized))
            return;
        // Not on the way to full screen: fluxbox moves the window to the
        // corner first, and resizes it a moment later.
        const QRect current = currentGeometry(m_window);
        if (current.size() == m_size && !ewmh::isFullScreen(ewmh::idOf(m_window)))
            m_normal = current;
    }

    QWindow *m_window;
    QSize m_size;
    QRect m_normal;
    bool m_restoring = false;
};

// Maximised along one axis, as a pager may ask: the toolkit sees nothing to
// undo, and wlroots' X11 side (sway, labwc) keeps the state on a window whose
// size it leaves as it was, where a taskbar reads it as maximised.
class OneAxisMaximiseUndone : public ewmh::EventWatch
{
public:
    explicit OneAxisMaximiseUndone(QWindow *window)
        : EventWatch(window)
        , m_window(window)
    {
    }

protected:
    bool handle(const ewmh::Event &event) override
    {
        if (event.kind == ewmh::Event::PropertyChanged && event.property == ewmh::Event::State && !event.deleted
            && m_window->handle() && event.window == ewmh::idOf(m_window)
            && ewmh::isMaximisedAlongOneAxis(event.window))
            ewmh::unmaximise(event.window);
        return false;
    }

private:
    QWindow *m_window; // its parent
};

} // namespace

void keepFixedGeometry(QWindow *window)
{
    if (!window || window->minimumSize() != window->maximumSize())
        return;
    new FixedGeometry(window);
    if (ewmh::available())
        new OneAxisMaximiseUndone(window);
}

} // namespace kelvarion
