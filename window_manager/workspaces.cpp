// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_manager/workspaces.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

#ifdef KELVARION_HAVE_XCB
#include "window_manager/ewmh_client.h"

#include <algorithm>
#include <array>
#endif

namespace kelvarion {

#ifdef KELVARION_HAVE_XCB
namespace {

std::optional<uint32_t> desktopOf(xcb_window_t window)
{
    return x11::cardinal(window, x11::atoms().netWmDesktop);
}

void moveToDesktop(xcb_window_t window, uint32_t desktop)
{
    x11::sendToManager(window, x11::atoms().netWmDesktop, desktop);
}

// The user's desktop, where window is on another one (and not on all).
std::optional<uint32_t> currentDesktopIfAway(xcb_window_t window)
{
    const auto desktop = desktopOf(window);
    const auto current = x11::cardinal(x11::rootOf(window), x11::atoms().currentDesktop);
    if (desktop && current && *desktop != x11::kAllDesktops && *desktop != *current)
        return current;
    return std::nullopt;
}

// Each notice of a move is answered from the two windows' desktops as they
// are then, so that notices read late (the program was busy) do not put back
// a move the user made after them. Of two windows moved since, the one whose
// notice came last leads: the server's timestamps count milliseconds, and two
// moves (a manager that moves a dialog with its owner, then the user's) can
// share one. That order is known only once every notice of a move made before
// the desktops were read has been read too: after reading them, the watch
// touches a property of the dialog's own and answers when that notice comes
// (the server sends notices in order), if the desktops are still the same.
class WorkspaceFollower : public x11::EventWatch
{
public:
    WorkspaceFollower(QWindow *dialog, QWindow *owner, QObject *context)
        : EventWatch(context)
        , m_windows{dialog, owner}
        , m_ids{x11::windowOf(dialog), x11::windowOf(owner)}
    {
        m_known[kOwner] = desktopOf(m_ids[kOwner]);
    }

protected:
    bool handle(const xcb_generic_event_t &event) override
    {
        const int type = event.response_type & 0x7f;
        if (type == XCB_CLIENT_MESSAGE)
            return declinesFocus(reinterpret_cast<const xcb_client_message_event_t &>(event));
        if (type != XCB_PROPERTY_NOTIFY)
            return false;
        const auto &notify = reinterpret_cast<const xcb_property_notify_event_t &>(event);
        if (notify.state != XCB_PROPERTY_NEW_VALUE)
            return false;
        if (notify.atom == x11::atoms().noticesRead && notify.window == m_ids[kDialog] && m_marked) {
            m_marked = false;
            QMetaObject::invokeMethod(this, &WorkspaceFollower::follow, Qt::QueuedConnection);
            return true;
        }
        if (notify.atom != x11::atoms().netWmDesktop)
            return false;
        const auto which = std::find(m_ids.begin(), m_ids.end(), notify.window);
        if (which == m_ids.end())
            return false;
        m_lastNotice[std::size_t(which - m_ids.begin())] = ++m_notices;
        if (!m_marked)
            readAndMark();
        return false;
    }

private:
    static constexpr std::size_t kDialog = 0, kOwner = 1;

    // A manager offers the owner the focus once the user has moved the dialog
    // off the workspace. The toolkit would hand it on to the dialog, modal
    // over the owner, and activating the dialog brings it back here (xfwm4
    // 4.20) or takes the user to it, undoing the move; the owner declines,
    // and follows the dialog instead.
    bool declinesFocus(const xcb_client_message_event_t &message) const
    {
        const x11::Atoms &atoms = x11::atoms();
        if (message.window != m_ids[kOwner] || message.type != atoms.wmProtocols || message.format != 32
            || message.data.data32[0] != atoms.wmTakeFocus)
            return false;
        return currentDesktopIfAway(m_ids[kDialog]).has_value();
    }

    using Desktops = std::array<std::optional<uint32_t>, 2>;

    Desktops desktops() const { return {desktopOf(m_ids[kDialog]), desktopOf(m_ids[kOwner])}; }

    // The desktops as they are now, then the mark: an empty append changes
    // nothing but is noticed like any change.
    void readAndMark()
    {
        m_read = desktops();
        m_marked = true;
        xcb_connection_t *c = x11::connection();
        xcb_change_property(c, XCB_PROP_MODE_APPEND, m_ids[kDialog], x11::atoms().noticesRead, XCB_ATOM_CARDINAL, 32, 0,
                            nullptr);
        xcb_flush(c);
    }

    void follow()
    {
        if (m_marked || finished() || !m_windows[kDialog] || !m_windows[kOwner])
            return;
        const Desktops now = desktops();
        if (now != m_read) { // moved again since they were read: their notices may be unread
            readAndMark();
            return;
        }
        std::array<bool, 2> movedByUser{};
        for (std::size_t i : {kDialog, kOwner})
            movedByUser[i] = now[i] && now[i] != m_known[i] && !answersRequest(i, *now[i]);
        const bool joining = !m_joined && now[kDialog];
        m_joined = m_joined || joining;
        m_known = now;
        if (!now[kDialog] || !now[kOwner] || *now[kDialog] == *now[kOwner])
            return;
        std::size_t leader;
        if (joining)
            leader = kOwner; // where the manager first put the dialog is not the user's choice
        else if (movedByUser[kDialog] && movedByUser[kOwner])
            leader = m_lastNotice[kDialog] > m_lastNotice[kOwner] ? kDialog : kOwner;
        else if (movedByUser[kDialog] || movedByUser[kOwner])
            leader = movedByUser[kDialog] ? kDialog : kOwner;
        else
            return; // only the manager's answers, one of them a refusal
        const std::size_t follower = 1 - leader;
        m_requested[follower].push_back(*now[leader]);
        moveToDesktop(m_ids[follower], *now[leader]);
    }

    // Whether desktop is one that this watch asked the manager for, so that
    // its own requests, answered late, are not taken for the user's moves.
    bool answersRequest(std::size_t window, uint32_t desktop)
    {
        auto &requested = m_requested[window];
        const auto answered = std::find(requested.begin(), requested.end(), desktop);
        if (answered == requested.end())
            return false;
        requested.erase(requested.begin(), answered + 1);
        return true;
    }

    std::array<QPointer<QWindow>, 2> m_windows;
    std::array<xcb_window_t, 2> m_ids;
    Desktops m_known;
    Desktops m_read; // as they were when the mark was set
    quint64 m_notices = 0;
    std::array<quint64, 2> m_lastNotice{}; // the number of each window's last notice
    std::array<std::vector<uint32_t>, 2> m_requested;
    bool m_joined = false;
    bool m_marked = false; // the mark set, its notice not yet read
};

bool shaded(xcb_window_t window)
{
    const auto states = x11::netWmState(window);
    return std::find(states.begin(), states.end(), x11::atoms().shaded) != states.end();
}

// Activates window again once the manager has unshaded it and moved it to
// the workspace asked for; ends then, when the window is active anyway, or
// with it.
class ActivateWhenShown : public x11::EventWatch
{
public:
    ActivateWhenShown(QWindow *window, std::optional<uint32_t> desktop, std::function<void()> activate)
        : EventWatch(window)
        , m_window(window)
        , m_id(x11::windowOf(window))
        , m_desktop(desktop)
        , m_activate(std::move(activate))
    {
        connect(window, &QWindow::activeChanged, this, [this] {
            if (m_window->isActive() && !finished())
                finish();
        });
    }

protected:
    bool handle(const xcb_generic_event_t &event) override
    {
        if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto &notify = reinterpret_cast<const xcb_property_notify_event_t &>(event);
        const x11::Atoms &atoms = x11::atoms();
        if (notify.window != m_id || (notify.atom != atoms.netWmState && notify.atom != atoms.netWmDesktop))
            return false;
        if (shaded(m_id) || (m_desktop && desktopOf(m_id) != m_desktop))
            return false;
        finish();
        m_activate();
        return false;
    }

private:
    QPointer<QWindow> m_window;
    xcb_window_t m_id;
    std::optional<uint32_t> m_desktop;
    std::function<void()> m_activate;
};

} // namespace
#endif

void showOnCurrentWorkspace(QWindow *window, const std::function<void()> &activate)
{
#ifdef KELVARION_HAVE_XCB
    if (window && x11::connection()) {
        const x11::Atoms &atoms = x11::atoms();
        const xcb_window_t id = x11::windowOf(window);
        const bool unshade = shaded(id);
        if (unshade)
            x11::sendToManager(id, atoms.netWmState, 0, atoms.shaded);
        const auto away = currentDesktopIfAway(id);
        if (away)
            moveToDesktop(id, *away);
        if (unshade || away)
            new ActivateWhenShown(window, away, activate);
    }
#else
    Q_UNUSED(window);
#endif
    activate();
}

void keepOnOneWorkspace(QWindow *dialog, QWindow *owner, QObject *context)
{
#ifdef KELVARION_HAVE_XCB
    if (dialog && owner && x11::connection())
        new WorkspaceFollower(dialog, owner, context);
#else
    Q_UNUSED(dialog);
    Q_UNUSED(owner);
    Q_UNUSED(context);
#endif
}

void askForTitleOnly(QWindow *window)
{
#ifdef KELVARION_HAVE_XCB
    xcb_connection_t *c = x11::connection();
    if (!window || !c)
        return;
    // flags, functions, decorations, input mode, status
    constexpr uint32_t kFunctions = 1 << 0, kDecorations = 1 << 1;
    constexpr uint32_t kMove = 1 << 2;
    constexpr uint32_t kBorder = 1 << 1, kTitle = 1 << 3;
    const std::array<uint32_t, 5> hints{kFunctions | kDecorations, kMove, kBorder | kTitle, 0, 0};
    const xcb_atom_t motif = x11::atoms().motifWmHints;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, x11::windowOf(window), motif, motif, 32, hints.size(), hints.data());
    xcb_flush(c);
#else
    Q_UNUSED(window);
#endif
}

} // namespace kelvarion
