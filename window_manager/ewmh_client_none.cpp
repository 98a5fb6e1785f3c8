// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Built without xcb: no X server is ever found, so the callers leave the
// frames, workspaces and decorations to the desktop.
#include "window_manager/ewmh_client.h"

namespace kelvarion::ewmh {

// Constant false sends unlessOwnerMinimisedToo() straight to its bringBack callback, and
// learnWhetherManagerAnswers() returns before it makes a watch.
bool available()
{
    return false;
}

WindowId idOf(const QWindow *)
{
    return 0;
}

QByteArray displayName()
{
    return {};
}

std::optional<QRect> clientGeometry(WindowId)
{
    // Nothing, rather than an empty rectangle, which a caller could take for a real position.
    return std::nullopt;
}

bool managerRuns(WindowId)
{
    return false;
}

std::optional<QMargins> frameExtents(WindowId)
{
    return std::nullopt;
}

std::optional<QMargins> strutsWithoutWorkArea(WindowId)
{
    return std::nullopt;
}

void prepareFrameQuestion() {}

bool frameQuestionPrepared()
{
    return false;
}

std::optional<QMargins> requestFrameExtents(WindowId, int)
{
    return std::nullopt;
}

// Empty, but it must be complete before the destructor below, where unique_ptr needs to delete it.
struct FrameExtentsQuestion::Asked
{
};

FrameExtentsQuestion::FrameExtentsQuestion(WindowId) {}

FrameExtentsQuestion::~FrameExtentsQuestion() = default;

std::optional<QMargins> FrameExtentsQuestion::answer(int)
{
    // Returns at once, whatever the timeout: m_asked stays null, so there is nothing to wait for.
    return std::nullopt;
}

std::optional<std::uint32_t> workspaceOf(WindowId)
{
    return std::nullopt;
}

std::optional<std::uint32_t> currentWorkspace(WindowId)
{
    return std::nullopt;
}

void moveToWorkspace(WindowId, std::uint32_t) {}

bool isShaded(WindowId)
{
    return false;
}

void unshade(WindowId) {}

bool isMaximisedAlongOneAxis(WindowId)
{
    return false;
}

void unmaximise(WindowId) {}

bool isFullScreen(WindowId)
{
    return false;
}

void leaveFullScreen(WindowId) {}

bool isMarkedHiddenWhileShown(WindowId)
{
    return false;
}

void minimise(WindowId) {}

void showMinimised(WindowId) {}

bool isMinimised(WindowId)
{
    return false;
}

bool askManagerToAnswer(WindowId)
{
    // False tells the caller to make no ManagerAnswer, which would wait for an event that never
    // comes.
    return false;
}

void forgetManagerAnswer(WindowId) {}

void setMotifHints(WindowId, const std::array<std::uint32_t, 5> &) {}

void markNoticesRead(WindowId) {}

// The context becomes the QObject parent, so the watch is destroyed with it; no event filter is
// installed here.
EventWatch::EventWatch(QObject *context)
    : QObject(context)
{
}

EventWatch::~EventWatch() = default;

bool EventWatch::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    return false;
}

void EventWatch::finish()
{
    m_finished = true;
    // Deferred, as a handle() may still use its members after finish(), as ManagerAnswer does with
    // m_answered.
    deleteLater();
}

} // namespace kelvarion::ewmh
