// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_manager/workspaces.h"

#include "window_manager/ewmh_client.h"
#include "window_manager/workspace_follower.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <algorithm>
#include <array>

namespace kelvarion {
namespace {

using workspaces::Dialog;
using workspaces::Owner;

// The user's workspace, where window is on another one (and not on all).
std::optional<uint32_t> currentWorkspaceIfAway(ewmh::WindowId window)
{
    const auto workspace = ewmh::workspaceOf(window);
    const auto current = ewmh::currentWorkspace(window);
    if (workspace && current && *workspace != ewmh::kAllWorkspaces && *workspace != *current)
        return current;
    return std::nullopt;
}

// Each notice of a move is answered from the two windows' workspaces as they
// are then, so that notices read late (the program was busy) do not put back
// a move the user made after them; which window leads is decideFollow()'s.
// That needs the order of the notices of every move made before the
// workspaces were read: after reading them, the watch marks the dialog
// (ewmh::markNoticesRead) and answers when that notice comes (the server
// sends notices in order), if the workspaces are still the same.
class WorkspaceFollower : public ewmh::EventWatch
{
public:
    WorkspaceFollower(QWindow *dialog, QWindow *owner, QObject *context)
        : EventWatch(context)
        , m_windows{dialog, owner}
        , m_ids{ewmh::idOf(dialog), ewmh::idOf(owner)}
    {
        m_memory.known[Owner] = ewmh::workspaceOf(m_ids[Owner]);
    }

protected:
    bool handle(const ewmh::Event &event) override
    {
        if (event.kind == ewmh::Event::FocusOffered && event.window == m_ids[Owner])
            return declinesFocus() || handsFocusToDialog();
        if (event.kind != ewmh::Event::PropertyChanged || event.deleted)
            return false;
        if (event.property == ewmh::Event::NoticesRead && event.window == m_ids[Dialog] && m_marked) {
            m_marked = false;
            QMetaObject::invokeMethod(this, &WorkspaceFollower::follow, Qt::QueuedConnection);
            return true;
        }
        if (event.property != ewmh::Event::Workspace)
            return false;
        const auto which = std::find(m_ids.begin(), m_ids.end(), event.window);
        if (which == m_ids.end())
            return false;
        m_lastNotice[std::size_t(which - m_ids.begin())] = ++m_notices;
        if (!m_marked)
            readAndMark();
        return false;
    }

private:
    // A manager offers the owner the focus once the user has moved the dialog
    // off the workspace. The toolkit would hand it on to the dialog, modal
    // over the owner, and activating the dialog brings it back here (xfwm4
    // 4.20) or takes the user to it, undoing the move; the owner declines,
    // and follows the dialog instead. A focus rule (info_window/form1.h).
    bool declinesFocus() const { return currentWorkspaceIfAway(m_ids[Dialog]).has_value(); }

    // A manager whose focus follows the pointer (awesome, i3) offers the
    // disabled owner the focus as the pointer crosses or clicks it, and the
    // keyboard would go nowhere: the dialog, shown, takes it instead. A focus
    // rule (info_window/form1.h).
    bool handsFocusToDialog() const
    {
        QWindow *dialog = m_windows[Dialog];
        if (!dialog || !dialog->isVisible() || (dialog->windowStates() & Qt::WindowMinimized))
            return false;
        dialog->raise();
        dialog->requestActivate();
        return true;
    }

    workspaces::Pair workspacesNow() const
    {
        return {ewmh::workspaceOf(m_ids[Dialog]), ewmh::workspaceOf(m_ids[Owner])};
    }

    void readAndMark()
    {
        m_read = workspacesNow();
        m_marked = true;
        ewmh::markNoticesRead(m_ids[Dialog]);
    }

    void follow()
    {
        if (m_marked || finished() || !m_windows[Dialog] || !m_windows[Owner])
            return;
        const workspaces::Pair now = workspacesNow();
        if (now != m_read) { // moved again since they were read: their notices may be unread
            readAndMark();
            return;
        }
        const workspaces::FollowerDecision decision = workspaces::decideFollow(m_memory, now, m_lastNotice);
        m_memory = decision.memory;
        if (decision.move)
            ewmh::moveToWorkspace(m_ids[decision.move->window], decision.move->to);
    }

    std::array<QPointer<QWindow>, 2> m_windows;
    std::array<ewmh::WindowId, 2> m_ids;
    workspaces::FollowerMemory m_memory;
    workspaces::Pair m_read; // as they were when the mark was set
    std::uint64_t m_notices = 0;
    std::array<std::uint64_t, 2> m_lastNotice{}; // the number of each window's last notice
    bool m_marked = false; // the mark set, its notice not yet read
};

// Activates window again once the manager has unshaded it and moved it to
// the workspace asked for; ends then, when the window is active anyway, or
// with it.
class ActivateWhenShown : public ewmh::EventWatch
{
public:
    ActivateWhenShown(QWindow *window, std::optional<uint32_t> workspace, std::function<void()> activate)
        : EventWatch(window)
        , m_window(window)
        , m_id(ewmh::idOf(window))
        , m_workspace(workspace)
        , m_activate(std::move(activate))
    {
        connect(window, &QWindow::activeChanged, this, [this] {
            if (m_window->isActive() && !finished())
                finish();
        });
    }

protected:
    bool handle(const ewmh::Event &event) override
    {
        if (event.kind != ewmh::Event::PropertyChanged || event.window != m_id
            || (event.property != ewmh::Event::State && event.property != ewmh::Event::Workspace))
            return false;
        if (ewmh::isShaded(m_id) || (m_workspace && ewmh::workspaceOf(m_id) != m_workspace))
            return false;
        finish();
        m_activate();
        return false;
    }

private:
    QPointer<QWindow> m_window;
    ewmh::WindowId m_id;
    std::optional<uint32_t> m_workspace;
    std::function<void()> m_activate;
};

// Minimises window and shows it again once the manager has minimised it:
// its own way back clears the mark that its way back along with a dialog
// left (fvwm3). The manager has done what it does with the request once it
// answers one sent after; then the watch ends.
class ShowAgainWhenMinimised : public ewmh::EventWatch
{
public:
    ShowAgainWhenMinimised(QWindow *window, std::function<void()> activate)
        : EventWatch(window)
        , m_id(ewmh::idOf(window))
        , m_activate(std::move(activate))
    {
        ewmh::minimise(m_id);
        if (!ewmh::askManagerToAnswer(m_id))
            finish();
    }

protected:
    bool handle(const ewmh::Event &event) override
    {
        if (event.kind != ewmh::Event::ManagerAnswered || event.window != m_id)
            return false;
        if (!event.deleted)
            ewmh::forgetManagerAnswer(m_id);
        finish();
        if (ewmh::isMinimised(m_id)) {
            // Shown again by a map alone, fvwm3 keeps the mark.
            ewmh::showMinimised(m_id);
            m_activate();
        }
        return false;
    }

private:
    ewmh::WindowId m_id;
    std::function<void()> m_activate;
};

} // namespace

void showOnCurrentWorkspace(QWindow *window, const std::function<void()> &activate)
{
    if (window && ewmh::available()) {
        const ewmh::WindowId id = ewmh::idOf(window);
        if (ewmh::isMarkedHiddenWhileShown(id))
            new ShowAgainWhenMinimised(window, activate);
        // Put on all workspaces while hidden with one the user has left,
        // fluxbox keeps a window hidden (WM_STATE Iconic), and neither a map
        // nor a taskbar's click shows it: a move to the user's workspace
        // does, and it goes back to all of them at once.
        else if (const auto current = ewmh::currentWorkspace(id);
                 current && ewmh::workspaceOf(id) == ewmh::kAllWorkspaces && ewmh::isMinimised(id)) {
            ewmh::moveToWorkspace(id, *current);
            ewmh::moveToWorkspace(id, ewmh::kAllWorkspaces);
        }
        const bool unshade = ewmh::isShaded(id);
        if (unshade)
            ewmh::unshade(id);
        const auto away = currentWorkspaceIfAway(id);
        if (away)
            ewmh::moveToWorkspace(id, *away);
        if (unshade || away)
            new ActivateWhenShown(window, away, activate);
    }
    activate();
}

void keepOnOneWorkspace(QWindow *dialog, QWindow *owner, QObject *context)
{
    if (dialog && owner && ewmh::available())
        new WorkspaceFollower(dialog, owner, context);
}

} // namespace kelvarion
