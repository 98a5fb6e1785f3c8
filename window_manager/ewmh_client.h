// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The EWMH client: every X11 request the program makes goes through here,
// on the toolkit's own connection, with one exception: the question of the
// frame (requestFrameExtents(), FrameExtentsQuestion) opens a connection of
// its own from when it is asked (the program's first, while its table is built:
// prepareFrameQuestion()) until its answer is read, since the
// toolkit's connection has its events read by the toolkit's own thread, and
// waiting on it would take events from the toolkit or run an event loop
// before the window is shown.
//
// Its own few calls, not xcb-util-wm's: xcb_ewmh_init_atoms() interns some
// 80 atoms at start, 0.55 M instructions more, which took start-up from 1.093
// to 1.104 times the floor's (bench/), past its bound of 1.10; and xcb_icccm
// has nothing this client needs. Nor QWindow::frameMargins(): it is known only once mapped,
// and in whole logical pixels, where a scaled frame can have halves.
//
// ewmh_client.cpp holds it over xcb; where the program is built without xcb,
// ewmh_client_none.cpp holds a client that finds no X server, so that the
// callers need no #ifdef. Internal to window_manager/ and placement/.

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QMargins>
#include <QObject>
#include <QRect>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QWindow;

namespace kelvarion::ewmh {

// An X window's id; 0 for none.
using WindowId = std::uint32_t;
// The workspace of a window that is on all of them.
inline constexpr std::uint32_t kAllWorkspaces = 0xFFFFFFFF;

// The toolkit runs on X11; without it every other call here does nothing.
bool available();

WindowId idOf(const QWindow *window);
// The display that the toolkit's connection goes to.
QByteArray displayName();

// Where window's client area is on its root, and its size, in the X
// server's pixels, as the server has them now.
std::optional<QRect> clientGeometry(WindowId window);

// A manager runs on window's screen: its check window names itself, so it
// is not a stale one.
bool managerRuns(WindowId window);

// _NET_FRAME_EXTENTS as left, top, right, bottom, if the manager has set it.
std::optional<QMargins> frameExtents(WindowId window);
// Where a manager runs that publishes no work area (_NET_WORKAREA: awesome
// and i3 do not), the largest strut that a window asks for on each edge of
// window's root (_NET_WM_STRUT_PARTIAL, or _NET_WM_STRUT), as left, top,
// right, bottom: of the root's children, and of theirs, where a manager
// frames its bars (i3). Nothing where the work area is published, or no
// manager runs.
std::optional<QMargins> strutsWithoutWorkArea(WindowId window);
// Asks the manager for the extents of window, not yet mapped, and waits for
// them up to timeoutMs; nothing where no manager runs that offers the
// request, or none answers. The only request on a connection of its own,
// kept only where a manager offers it and closed once answered.
std::optional<QMargins> requestFrameExtents(WindowId window, int timeoutMs);

// For the program, once the toolkit has connected: opens the question's
// connection to the toolkit's display on a thread of its own and finds
// whether a manager there offers the request, while the program builds its
// first window, so that its FrameExtentsQuestion asks at once. Kept only
// where one does; where none does, the question checks for itself.
void prepareFrameQuestion();
// Waits for the preparation: whether it found such a manager, and the next
// question asks on its connection.
bool frameQuestionPrepared();

// The same question asked at once and its answer waited for later, so that
// the program goes on with its start while the manager answers.
class FrameExtentsQuestion
{
public:
    explicit FrameExtentsQuestion(WindowId window);
    ~FrameExtentsQuestion();
    FrameExtentsQuestion(const FrameExtentsQuestion &) = delete;
    FrameExtentsQuestion &operator=(const FrameExtentsQuestion &) = delete;

    // Waits up to timeoutMs from now, once.
    std::optional<QMargins> answer(int timeoutMs);

private:
    struct Asked;
    std::unique_ptr<Asked> m_asked; // null where it was not asked
};

// _NET_WM_DESKTOP of window, and _NET_CURRENT_DESKTOP of its root: the
// workspace the user is on.
std::optional<std::uint32_t> workspaceOf(WindowId window);
std::optional<std::uint32_t> currentWorkspace(WindowId window);
void moveToWorkspace(WindowId window, std::uint32_t workspace);

bool isShaded(WindowId window);
void unshade(WindowId window);

// _NET_WM_STATE of window holds one of _NET_WM_STATE_MAXIMIZED_VERT and
// _HORZ, not both: maximised along one axis, which the toolkit does not take
// for maximised.
bool isMaximisedAlongOneAxis(WindowId window);
// Asks the manager to take both from window.
void unmaximise(WindowId window);
// _NET_WM_STATE of window says full screen, as the manager has it: the
// toolkit's own idea can lag behind (fluxbox).
bool isFullScreen(WindowId window);
void leaveFullScreen(WindowId window);

// ICCCM's WM_STATE of window says Iconic: the manager has minimised it.
bool isMinimised(WindowId window);
// window is shown (WM_STATE not Iconic), not rolled up, and its
// _NET_WM_STATE still says hidden, as a taskbar reads it: fvwm3 leaves it so
// on a table it brought back along with its dialog.
bool isMarkedHiddenWhileShown(WindowId window);
// Asks the manager to minimise window (ICCCM's WM_CHANGE_STATE), and to
// show it again, minimised, by activating it (_NET_ACTIVE_WINDOW, as an
// application): the toolkit asks for no activation of a window unmapped.
void minimise(WindowId window);
void showMinimised(WindowId window);

// Asks the manager, with requestor as the requestor, to convert its manager
// selection (ICCCM's WM_Sn) to TIMESTAMP: a manager that answers does so
// only after the requests it handled before, which Event::ManagerAnswered
// then tells. False where no selection can be asked for.
bool askManagerToAnswer(WindowId requestor);
// Deletes what the answer left on requestor; its value is of no use.
void forgetManagerAnswer(WindowId requestor);

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
void setMotifHints(WindowId window, const std::array<std::uint32_t, 5> &hints);

// Touches a property of window's own that nothing else reads: the server
// sends its notice after every notice it sent before, so once the watch sees
// it (Event::NoticesRead) every earlier notice has been read.
void markNoticesRead(WindowId window);

// What an EventWatch is told of, from the toolkit's events.
struct Event
{
    enum Kind {
        Other,
        Mapped,
        // window's property changed; deleted, or given a new value
        PropertyChanged,
        // the manager offers window the focus (WM_TAKE_FOCUS)
        FocusOffered,
        // the manager answered askManagerToAnswer(window); deleted: with
        // nothing left on window
        ManagerAnswered,
    };
    enum Property { Unwatched, FrameExtents, State, Workspace, NoticesRead };

    Kind kind = Other;
    WindowId window = 0;
    Property property = Unwatched;
    bool deleted = false;
};

// Sees the toolkit's events until finish(), or until the context that owns
// it goes.
class EventWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit EventWatch(QObject *context);
    ~EventWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    // Returns true to keep the event from the toolkit.
    virtual bool handle(const Event &event) = 0;
    void finish();
    bool finished() const { return m_finished; }

private:
    bool m_finished = false;
};

} // namespace kelvarion::ewmh
