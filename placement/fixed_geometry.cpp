// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "placement/fixed_geometry.h"

#include "window_manager/ewmh_client.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QWindow>

#include <utility>

namespace kelvarion {
namespace {

constexpr Qt::WindowStates kResizingStates = Qt::WindowFullScreen | Qt::WindowMaximized;

// Asked for full screen, fluxbox moves the window to the screen's corner at
// its size and makes it full screen a moment later; on a busy machine the
// program can read the corner in between. A move that full screen follows
// within this time is taken for that step, not for the user's.
constexpr qint64 kStepOnTheWayMs = 500;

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

class FixedGeometry;

QHash<const QWindow *, FixedGeometry *> &keptWindows()
{
    static QHash<const QWindow *, FixedGeometry *> kept;
    return kept;
}

class FixedGeometry : public QObject
{
public:
    explicit FixedGeometry(QWindow *window)
        : QObject(window)
        , m_window(window)
        , m_size(window->minimumSize())
    {
        keptWindows().insert(window, this);
        remember();
        window->installEventFilter(this);
        // Queued: the toolkit is still handling the manager's change when it tells.
        connect(window, &QWindow::windowStateChanged, this, &FixedGeometry::check, Qt::QueuedConnection);
        for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
            connect(window, changed, this, &FixedGeometry::check, Qt::QueuedConnection);
    }

    ~FixedGeometry() override { keptWindows().remove(m_window); }

    // The program's own placing is where the window stands once the manager
    // has carried it out, however soon full screen follows; until then the
    // server can still tell where it was (awesome, fluxbox).
    void placedAt(const QRect &geometry)
    {
        m_stale = std::exchange(m_normal, geometry);
        m_before = m_placed = geometry;
        m_placing = true;
        m_movedAt.invalidate();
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
            forgetAStepOnTheWay();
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
            forgetAStepOnTheWay();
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
        // On its way back, it is not yet where it stands.
        if (m_restoring || (m_window->windowStates() & (kResizingStates | Qt::WindowMinimized)))
            return;
        // Not on the way to full screen: fluxbox moves the window to the
        // corner first, and resizes it a moment later.
        const QRect current = currentGeometry(m_window);
        if (current.size() != m_size || ewmh::isFullScreen(ewmh::idOf(m_window)))
            return;
        if (m_placing) {
            if (current == m_stale && current != m_normal)
                return;
            // Until the program's placing is carried out, a manager may show
            // the window elsewhere first (awesome): each place counts.
            m_normal = m_before = current;
            m_placing = current != m_placed;
            return;
        }
        if (current == m_normal)
            return;
        m_before = std::exchange(m_normal, current);
        if (m_before.isValid())
            m_movedAt.start();
    }

    void forgetAStepOnTheWay()
    {
        if (m_movedAt.isValid() && !m_movedAt.hasExpired(kStepOnTheWayMs))
            m_normal = m_before;
        m_movedAt.invalidate();
    }

    QWindow *m_window;
    QSize m_size;
    QRect m_normal;
    QRect m_before; // where it stood before the last move
    QRect m_placed; // where the program last put it
    QRect m_stale; // where it stood before that
    QElapsedTimer m_movedAt; // when the last move was remembered
    bool m_restoring = false;
    bool m_placing = false; // the program's last placing not yet told back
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

void rememberPlacement(QWindow *window, const QRect &geometry)
{
    if (FixedGeometry *kept = keptWindows().value(window))
        kept->placedAt(geometry);
}

void keepFixedGeometry(QWindow *window)
{
    if (!window || window->minimumSize() != window->maximumSize())
        return;
    new FixedGeometry(window);
    if (ewmh::available())
        new OneAxisMaximiseUndone(window);
}

} // namespace kelvarion
