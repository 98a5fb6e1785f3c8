// SPDX-FileCopyrightText: 2026 Kelvarion developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's whole X11 conversation with the window manager, kept here:
// the toolkit's own connection, the atoms asked for once, property reads,
// the requests a client sends the manager, and event watches that end.
// Internal to placement/; built only where xcb is.

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kelvarion::x11 {

// The toolkit's connection, or null where it does not run on X11.
xcb_connection_t *connection();
// The display that the toolkit's connection goes to.
QByteArray displayName();

struct Atoms
{
    xcb_atom_t supported;
    xcb_atom_t supportingWmCheck;
    xcb_atom_t requestFrameExtents;
    xcb_atom_t frameExtents;
    xcb_atom_t wmState;
    xcb_atom_t netWmState;
    xcb_atom_t shaded;
    xcb_atom_t hidden;
    xcb_atom_t netWmDesktop;
    xcb_atom_t currentDesktop;
    xcb_atom_t motifWmHints;
    xcb_atom_t wmProtocols;
    xcb_atom_t wmTakeFocus;
    xcb_atom_t noticesRead;
};

// Interned once per process, on the toolkit's connection.
const Atoms &atoms();

inline constexpr uint32_t kAllDesktops = 0xFFFFFFFF;

xcb_window_t windowOf(const QWindow *window);
xcb_window_t rootOf(xcb_window_t window);
// Where window's client area is on its root, and its size, in the X
// server's pixels, as the server has them now.
std::optional<QRect> clientGeometry(xcb_window_t window);

// A manager runs: its check window names itself, so it is not a stale one.
bool managerRuns(xcb_connection_t *c, xcb_window_t root);
// The manager lists atom in _NET_SUPPORTED.
bool managerSupports(xcb_connection_t *c, xcb_window_t root, xcb_atom_t atom);

// _NET_FRAME_EXTENTS as left, top, right, bottom, if the manager has set it.
std::optional<QMargins> frameExtents(xcb_connection_t *c, xcb_window_t window);
std::optional<uint32_t> cardinal(xcb_window_t window, xcb_atom_t name);
std::vector<xcb_atom_t> netWmState(xcb_window_t window);
// WM_STATE's state: 1 normal, 3 iconic.
std::optional<uint32_t> wmState(xcb_window_t window);

// A client's request to the manager, as the EWMH lays it out, telling it
// that an application asks.
void sendToManager(xcb_window_t window, xcb_atom_t type, uint32_t d0, uint32_t d1 = 0, uint32_t d2 = 0);

// Sees the toolkit's events for one or two windows until finish(), or until
// the context that owns it goes.
class EventWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit EventWatch(QObject *context);
    ~EventWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    // Returns true to keep the event from the toolkit.
    virtual bool handle(const xcb_generic_event_t &event) = 0;
    void finish();
    bool finished() const { return m_finished; }

private:
    bool m_finished = false;
};

} // namespace kelvarion::x11
